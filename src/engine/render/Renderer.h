#pragma once
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Font;
class TextCache;
class Texture;
struct Sprite;

// How DrawTexture puts an image on the screen.
struct DrawStyle {
    bool flipX = false;              // mirror the image inside its destination
    Color tint = Color::White();     // multiplies every pixel, alpha included
    bool opaque = false;             // the source has no transparent pixels: skip blending if the tint allows
    bool flipY = false;              // turn the image upside down inside its destination
};

// The fixed border of a 9-slice sprite, in the sprite's own pixels.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

// Which side a partly filled image grows from.
enum class FillOrigin { Left, Right };

// Draws on the window or on an offscreen image, in pixels of the drawing area: (0, 0) is the top
// left, y grows downwards. Images are scaled with nearest-neighbour sampling, so pixel art stays
// crisp at any scale; destination edges are rounded to whole pixels, so neighbouring tiles meet
// without seams.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual SizeI OutputSize() const = 0;
    virtual void Clear(Color color) = 0;
    virtual void FillRect(const RectF& dst, Color color) = 0;
    // `src` in the texture's pixels.
    virtual void DrawTexture(const Texture& texture, const RectI& src, const RectF& dst, const DrawStyle& style) = 0;
    // Drawing outside the clip rectangle is discarded; none clips to the drawing area.
    virtual void SetClip(const RectF* clip) = 0;
    virtual bool HasClip() const = 0;
    virtual RectF Clip() const = 0;   // the drawing area when there is no clip

    // A picture kept of how a frame begins (RenderSystem's backdrop: the background and the first
    // tile layer), copied where a frame begins the same way moved by whole pixels. Offered only
    // where a copy costs less than the drawing, the software renderer of an offscreen picture.
    virtual bool KeepsPictures() const { return false; }
    // What draws the kept picture, `size` pixels; none where no picture is kept.
    virtual Renderer* Picture(SizeI /*size*/) { return nullptr; }
    // Copies the kept picture's pixels from (fromX, fromY) on into `shown` of the drawing area,
    // unblended, and fills the rest of the drawing area with `rest` as Clear does.
    virtual void ShowPicture(const RectI& /*shown*/, int /*fromX*/, int /*fromY*/, Color /*rest*/) {}

    void DrawSprite(const Sprite& sprite, const RectF& dst, bool flipX = false, Color tint = Color::White(),
                    bool flipY = false);
    // Draws the part `fillAmount` (0 to 1) of the sprite that starts at `origin`, as a bar fills: that
    // share of the destination's width, rounded to whole pixels, however few pixels the sprite has.
    void DrawSpriteFill(const Sprite& sprite, const RectF& dst, float fillAmount, Color tint = Color::White(),
                        FillOrigin origin = FillOrigin::Left, bool flipX = false);
    // A 9-slice sprite (panels, buttons): corners keep their size at `borderScale` screen pixels per
    // sprite pixel, edges stretch along their side, the middle both ways. Borders shrink evenly when
    // the destination is smaller than they are.
    void DrawSpriteSliced(const Sprite& sprite, const RectF& dst, Insets border, float borderScale,
                          Color tint = Color::White());
    // Text with its top left corner at `topLeft`, `pixelSize` pixels high. The cache keeps the rendered
    // line until the font, the size or the text changes; a colour change costs nothing. Draws nothing
    // without a usable font.
    void DrawText(TextCache& cache, const Font* font, int pixelSize, std::string_view text, Vec2 topLeft, Color color);
};

}  // namespace engine
