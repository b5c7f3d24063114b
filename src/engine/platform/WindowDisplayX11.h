#pragma once

struct SDL_Window;

namespace engine {

// Whether something on the window's display will make the window full screen when SDL asks for it.
// On X11 that is a running window manager that supports the full-screen state (EWMH); anywhere else
// SDL's own full screen is taken as real.
bool WindowManagerTakesFullscreen(SDL_Window* window);

}  // namespace engine
