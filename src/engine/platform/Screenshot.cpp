#include "engine/platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/storage/OutputFile.h"

namespace engine {
namespace {

// IMG_SavePNG closes the file without looking at the result, so a full disk would pass unnoticed:
// the last buffered bytes are lost only when the file is closed. The picture is put in place only
// when it is whole.
bool WritePng(SDL_Surface* picture, const std::string& path, std::string& error) {
    std::string problem;
    std::unique_ptr<OutputFile> file = OutputFile::Open(path, problem);
    SDL_RWops* stream = file ? SDL_RWFromFP(file->Stream(), SDL_FALSE) : nullptr;
    if (!stream) {
        error = "'" + path + "' cannot be written: " + (file ? std::string(SDL_GetError()) : problem);
        return false;
    }
    const bool written = IMG_SavePNG_RW(picture, stream, 0) == 0;
    if (!written) problem = IMG_GetError();
    SDL_RWclose(stream);   // leaves the file open: Commit says whether it reached the disk
    if (written && file->Commit(problem)) return true;
    error = "'" + path + "' cannot be written: " + problem;
    return false;
}

}  // namespace

std::string ScreenshotMemoryProblem(int width, int height) {
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * SCREENSHOT_BYTES_PER_PIXEL;
    if (bytes <= SCREENSHOT_MEMORY_BUDGET) return {};
    constexpr std::uint64_t MB = 1 << 20;
    return "a screenshot of " + std::to_string(width) + " x " + std::to_string(height) + " pixels would take about " +
           std::to_string(bytes / MB) + " MB of memory, more than the " + std::to_string(SCREENSHOT_MEMORY_BUDGET / MB) +
           " MB one may take; ask for a smaller --width or --height";
}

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
