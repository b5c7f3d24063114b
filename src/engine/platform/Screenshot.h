#pragma once
#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace engine {

// What a screenshot of `width` x `height` pixels costs while it is taken: the drawing surface, the
// frame read back and the PNG encoder's rows, about 9 bytes a pixel (measured: 148 MB at 4096 x 4096).
inline constexpr std::uint64_t SCREENSHOT_BYTES_PER_PIXEL = 9;
inline constexpr std::uint64_t SCREENSHOT_MEMORY_BUDGET = std::uint64_t(1) << 30;
// What is wrong with a screenshot of that size ("" when it fits the budget), for the command line.
std::string ScreenshotMemoryProblem(int width, int height);

// Writes everything the renderer shows (bars included) as a PNG file.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine
