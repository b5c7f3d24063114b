#pragma once
// A plain SDL2 program for comparison: a 1920x1080 image drawn by SDL's software renderer, the
// given draw calls replayed one SDL call each, with SDL textures made from the same pixels. Naive,
// every draw is stretched as it is drawn; pre-stretched, each image is stretched once to every size
// it is drawn at (by SDL, unblended) and copied 1:1 from then on, as a careful program would.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "DrawRecorder.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bench {

class BareSdlFrame {
public:
    BareSdlFrame(int width, int height, bool preStretched = false);
    ~BareSdlFrame();
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    void Draw(const std::vector<DrawCall>& calls);   // one frame, presented
    uint32_t PixelAt(int x, int y) const;            // 0xAARRGGBB

private:
    struct Upload {
        SDL_Texture* normal = nullptr;
        SDL_Texture* mirrored = nullptr;
    };
    SDL_Texture* TextureFor(const engine::Texture& texture, bool mirrored);
    // The part `from` of `native` stretched to `w` x `h`, upside down if `flipY`, made once.
    SDL_Texture* StretchedFor(SDL_Texture* native, const SDL_Rect& from, int w, int h, bool flipY);

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<const engine::Texture*, Upload> _uploads;
    bool _preStretched = false;
    using StretchKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, bool>;
    std::map<StretchKey, SDL_Texture*> _stretched;
    std::unordered_map<SDL_Texture*, SDL_Surface*> _sources;   // a naive texture's pixels, kept when pre-stretching
};

}  // namespace bench
