#pragma once
#include <cstdint>

#include "engine/render/Color.h"

namespace engine {

// SDL's software renderer sends every stretched or tinted draw through its generic per-pixel
// blitter, about ten nanoseconds a pixel. This is the same integer arithmetic on an image already
// stretched, written so the compiler vectorises it: the same pixels at a fraction of the cost.
struct SurfaceBlend {
    // How a source pixel is packed: ARGB8888 (blue in the low byte, SDL's surfaces) or
    // Color::Packed (red in the low byte, our textures).
    enum class Order : uint8_t { Argb, Packed };

    struct Source {
        const uint32_t* pixels = nullptr;   // the first pixel drawn
        int stride = 0;                     // pixels from one row to the next
        Order order = Order::Argb;
        bool mirrored = false;              // read each row right to left
    };

    // Draws `w` x `h` pixels of `source` onto an ARGB8888 surface at `target` (`targetStride` pixels
    // a row): blended (SDL_BLENDMODE_BLEND) or copied (SDL_BLENDMODE_NONE), modulated by `tint`.
    static void Draw(uint32_t* target, int targetStride, const Source& source, int w, int h, bool blend, Color tint);
};

}  // namespace engine
