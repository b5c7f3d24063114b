#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Texture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The renderer over an SDL_Renderer: a window's renderer or a software renderer on a surface.
// Textures are uploaded on first use and kept until they change or are destroyed; a mirrored copy
// is made for flipped drawing, so no draw needs a temporary image. On the software renderer,
// images drawn stretched are kept stretched where that gives the same pixels (ScaledCopies); given
// the surface it draws on, it blends stretched and tinted draws there itself, with SDL's arithmetic
// (SurfaceBlend).
class SdlRenderer final : public Renderer, private Texture::Observer {
public:
    // Pixels of stretched copies kept: 8 MB, a few screens of sprites at 1920x1080.
    static constexpr size_t SCALED_COPY_PIXELS = size_t(2) << 20;

    // `renderer` is not owned and must outlive this object, as must `surface`: the ARGB8888 surface a
    // software renderer draws on, or none.
    explicit SdlRenderer(SDL_Renderer* renderer, bool keepScaledCopies = true, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SizeI OutputSize() const override;
    void Clear(Color color) override;
    void FillRect(const RectF& dst, Color color) override;
    void DrawTexture(const Texture& texture, const RectI& src, const RectF& dst, const DrawStyle& style) override;
    void SetClip(const RectF* clip) override;
    bool HasClip() const override { return _hasClip; }
    RectF Clip() const override;
    bool KeepsPictures() const override { return _surface && !_hasClip && !_hasViewport; }
    Renderer* Picture(SizeI size) override;
    void ShowPicture(const RectI& shown, int fromX, int fromY, Color rest) override;

    // Restricts drawing to a part of the output (bars around a picture of a supported shape);
    // coordinates then start at the viewport's corner. None uses the whole output.
    void SetViewport(const RectI* viewport);
    SizeI FullOutputSize() const;
    SDL_Renderer* Native() const { return _renderer; }
    const ScaledCopies* Copies() const { return _scaledCopies.get(); }   // none on a GPU renderer

private:
    struct Upload {
        SDL_Texture* normal = nullptr;
        SDL_Texture* mirrored = nullptr;
        uint32_t version = 0;
        int w = 0, h = 0;
    };
    void TextureDestroyed(uint32_t id) override;
    SDL_Texture* Prepare(const Texture& texture, bool mirrored);
    SDL_Texture* Create(const Texture& texture, bool mirrored);
    void Fill(SDL_Texture* target, const Texture& texture, bool mirrored);
    static void Release(Upload& upload);
    bool StretchesWhole(const SDL_Rect& to) const;
    // Draws on the surface directly where SDL would take its generic blitter; false leaves it to SDL.
    bool DrawOnSurface(const Texture& texture, const RectI& src, const SDL_Rect& to, const DrawStyle& style);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface = nullptr;   // drawn on directly; none on a GPU or a window's renderer
    std::vector<Upload> _uploads;       // by texture id
    std::vector<uint32_t> _scratch;     // converted pixels of an upload
    std::vector<int> _columns;          // source columns of a stretched draw on the surface
    std::vector<uint32_t> _stretchedRow;
    std::unique_ptr<ScaledCopies> _scaledCopies;
    bool _hasClip = false;
    RectF _clip;
    bool _hasViewport = false;
    RectI _viewport;
    // The kept picture: a surface with a software renderer of its own.
    struct KeptPicture;
    std::unique_ptr<KeptPicture> _picture;
};

}  // namespace engine
