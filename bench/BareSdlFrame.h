#pragma once
// A plain SDL2 program for comparison: a 1920x1080 image drawn by SDL's software renderer, the
// given draw calls replayed one SDL call each, with SDL textures made from the same pixels.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "DrawRecorder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bench {

class BareSdlFrame {
public:
    BareSdlFrame(int width, int height);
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

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<const engine::Texture*, Upload> _uploads;
};

}  // namespace bench
