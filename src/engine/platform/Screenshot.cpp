#include "engine/platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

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
    else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        ok = false;
        error = "'" + path + "' cannot be written: " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
