#include "engine/platform/OffscreenDisplay.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/platform/Letterbox.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

OffscreenDisplay::OffscreenDisplay(SizeI size) : _size(size) {
    if (size.w <= 0 || size.h <= 0 || size.w > MAX_SIZE || size.h > MAX_SIZE)
        throw std::runtime_error("offscreen size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                 " is out of range (1 to " + std::to_string(MAX_SIZE) + " pixels a side)");
    _surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) throw std::runtime_error(std::string("cannot create the offscreen image: ") + SDL_GetError());
    _nativeRenderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_nativeRenderer) {
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    _renderer = std::make_unique<SdlRenderer>(_nativeRenderer, true, _surface);
}

OffscreenDisplay::~OffscreenDisplay() {
    _renderer.reset();
    SDL_DestroyRenderer(_nativeRenderer);
    SDL_FreeSurface(_surface);
}

Renderer& OffscreenDisplay::GetRenderer() { return *_renderer; }

void OffscreenDisplay::BeginDraw() {
    const RectI area = Letterbox::DrawingArea(_size);
    if (area.w == _size.w && area.h == _size.h) {
        _renderer->SetViewport(nullptr);
        return;
    }
    // Bars stay black.
    _renderer->SetViewport(nullptr);
    _renderer->Clear(Color::Black());
    _renderer->SetViewport(&area);
}

void OffscreenDisplay::Present() { SDL_RenderPresent(_nativeRenderer); }

bool OffscreenDisplay::SaveScreenshot(const std::string& path, std::string& error) {
    return SaveRendererPng(_nativeRenderer, path, error);
}

Color OffscreenDisplay::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _size.w || y >= _size.h) return Color::Clear();
    // SDL may batch draw commands; without the flush the surface could still lack the latest ones.
    SDL_RenderFlush(_nativeRenderer);
    // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
    // before the cast to pixels.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(y) * _surface->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];   // ARGB8888
    return Color{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

}  // namespace engine
