#include "engine/platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// IMG_SavePNG closes the file without looking at the result, so a full disk would pass unnoticed:
// the last buffered bytes are lost only when the file is closed.
bool WritePng(SDL_Surface* picture, const std::string& path, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) {
        error = "'" + path + "' cannot be written: " + SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG_RW(picture, file, 0) == 0;
    std::string problem = written ? "" : IMG_GetError();
    const bool closed = SDL_RWclose(file) == 0;
    if (written && !closed) problem = SDL_GetError();
    if (written && closed) return true;
    error = "'" + path + "' cannot be written: " + problem;
    return false;
}

}  // namespace

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("the frame has no size: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Reading goes through the viewport: read the whole output, then put the viewport back.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    SDL_RenderSetViewport(renderer, &viewport);
    bool ok = read == 0;
    if (!ok) error = std::string("the frame cannot be read: ") + SDL_GetError();
    else if (!WritePng(shot, path, error)) {
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
