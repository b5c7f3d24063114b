#include "BareSdlFrame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <SDL.h>

#include "engine/render/Texture.h"

namespace bench {
namespace {
// Rounds the two edges rather than the size, so rectangles that share an edge meet without gap or
// overlap. With x 0.4 and w 1.2 the edges 0.4 and 1.6 become 0 and 2, a width of 2; a very thin
// rectangle can come out with width 0.
SDL_Rect ToPixels(const engine::RectF& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

BareSdlFrame::BareSdlFrame(int width, int height, bool preStretched) : _preStretched(preStretched) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) throw std::runtime_error(SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) throw std::runtime_error(SDL_GetError());
}

BareSdlFrame::~BareSdlFrame() {
    for (auto& [key, texture] : _stretched) SDL_DestroyTexture(texture);
    for (auto& [texture, surface] : _sources) SDL_FreeSurface(surface);
    for (auto& [texture, u] : _uploads) {
        if (u.normal) SDL_DestroyTexture(u.normal);
        if (u.mirrored) SDL_DestroyTexture(u.mirrored);
    }
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

SDL_Texture* BareSdlFrame::TextureFor(const engine::Texture& texture, bool mirrored) {
    Upload& u = _uploads[&texture];
    SDL_Texture*& native = mirrored ? u.mirrored : u.normal;
    if (native) return native;
    const int w = texture.Width(), h = texture.Height();
    // The game's pixels hold red in the low byte: ABGR8888 in SDL's words.
    std::vector<uint32_t> pixels(texture.Pixels());
    if (mirrored)
        for (int y = 0; y < h; ++y) std::reverse(pixels.begin() + y * w, pixels.begin() + (y + 1) * w);
    native = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
    // Converted once by SDL itself into the renderer's format.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_UpdateTexture(native, nullptr, converted->pixels, converted->pitch);
    if (_preStretched) _sources[native] = converted;   // what its stretched copies are made from
    else SDL_FreeSurface(converted);
    SDL_FreeSurface(from);
    return native;
}

SDL_Texture* BareSdlFrame::StretchedFor(SDL_Texture* native, const SDL_Rect& from, int w, int h, bool flipY) {
    SDL_Texture*& stretched = _stretched[{native, from.x, from.y, from.w, from.h, w, h, flipY}];
    if (stretched) return stretched;
    // Stretched unblended by a software renderer of its own into an image of the drawn size.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* stretcher = SDL_CreateSoftwareRenderer(image);
    SDL_Texture* local = SDL_CreateTextureFromSurface(stretcher, _sources.at(native));
    SDL_SetTextureBlendMode(local, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(local, SDL_ScaleModeNearest);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderCopyEx(stretcher, local, &from, &all, 0, nullptr, flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_RenderFlush(stretcher);
    stretched = SDL_CreateTextureFromSurface(_renderer, image);
    SDL_DestroyTexture(local);
    SDL_DestroyRenderer(stretcher);
    SDL_FreeSurface(image);
    return stretched;
}

void BareSdlFrame::Draw(const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Clear:
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(_renderer);
                break;
            case DrawCall::Fill: {
                const SDL_Rect r = ToPixels(c.dst);
                if (r.w <= 0 || r.h <= 0 || c.color.a == 0) break;
                SDL_SetRenderDrawBlendMode(_renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(_renderer, &r);
                break;
            }
            case DrawCall::Texture: {
                const SDL_Rect to = ToPixels(c.dst);
                if (to.w <= 0 || to.h <= 0 || c.src.w <= 0 || c.src.h <= 0 || c.style.tint.a == 0) break;
                SDL_Texture* native = TextureFor(*c.texture, c.style.flipX);
                const SDL_Rect from{c.style.flipX ? c.texture->Width() - c.src.x - c.src.w : c.src.x, c.src.y, c.src.w, c.src.h};
                SDL_SetTextureBlendMode(native, c.style.opaque && c.style.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(native, c.style.tint.r, c.style.tint.g, c.style.tint.b);
                SDL_SetTextureAlphaMod(native, c.style.tint.a);
                if (_preStretched && (from.w != to.w || from.h != to.h || c.style.flipY)) {
                    SDL_Texture* stretched = StretchedFor(native, from, to.w, to.h, c.style.flipY);
                    SDL_SetTextureBlendMode(stretched, c.style.opaque && c.style.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(stretched, c.style.tint.r, c.style.tint.g, c.style.tint.b);
                    SDL_SetTextureAlphaMod(stretched, c.style.tint.a);
                    SDL_RenderCopy(_renderer, stretched, nullptr, &to);
                } else if (c.style.flipY) {
                    SDL_RenderCopyEx(_renderer, native, &from, &to, 0, nullptr, SDL_FLIP_VERTICAL);
                } else {
                    SDL_RenderCopy(_renderer, native, &from, &to);
                }
                break;
            }
            case DrawCall::Clip: {
                SDL_Rect r = ToPixels(c.dst);
                if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
                SDL_RenderSetClipRect(_renderer, &r);
                break;
            }
            case DrawCall::NoClip: SDL_RenderSetClipRect(_renderer, nullptr); break;
        }
    }
    SDL_RenderPresent(_renderer);
}

uint32_t BareSdlFrame::PixelAt(int x, int y) const {
    // SDL may still hold queued drawing; it has to reach the surface before the read.
    SDL_RenderFlush(_renderer);
    // The pitch is in bytes and may exceed the width, hence the division by 4. Neither x nor y is
    // checked against the image.
    return static_cast<const uint32_t*>(_surface->pixels)[y * (_surface->pitch / 4) + x];
}

}  // namespace bench
