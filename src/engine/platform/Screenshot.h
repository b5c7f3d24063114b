#pragma once
#include <string>

struct SDL_Renderer;

namespace engine {

// Writes everything the renderer shows (bars included) as a PNG file.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine
