#include "engine/sdl/SdlSubsystems.h"
#include "engine/platform/WindowDisplay.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/platform/DisplaySize.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/WindowDisplayX11.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {
// Wayland cannot be reached without XDG_RUNTIME_DIR (or an absolute WAYLAND_DISPLAY), and its
// library says so on standard error when SDL tries: a run that named no driver skips it then.
void SkipWaylandWhereItCannotConnect() {
#ifdef __EMSCRIPTEN__
    return;   // the browser's canvas is the only driver there
#endif
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((runtime && runtime[0] == '/') || (wayland && wayland[0] == '/')) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
}

bool IsWindowlessDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}
}

WindowDisplay::WindowDisplay(const WindowSettings& settings) {
    if (!DisplaySize::Fits(settings.size))
        throw std::runtime_error("window size " + std::to_string(settings.size.w) + "x" +
                                 std::to_string(settings.size.h) + " is out of range (" + DisplaySize::Range() + ")");
    // Software drawing goes straight to the window's own pixels, with no GPU texture behind them.
    if (settings.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SkipWaylandWhereItCannotConnect();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // Without a display SDL falls back to a driver that draws into memory: a window nobody can see,
    // running for ever. Only a run that names such a driver itself (tests) gets one.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && IsWindowlessDriver(driver)) {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (!asked || SDL_strcasecmp(asked, driver) != 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("no display to open a window on (" + std::string(driver) +
                                     " video only); run with a display, or add --headless");
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Which way full screen goes is known only once the window exists: it is shown afterwards.
    if (settings.fullscreen) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.w,
                               settings.size.h, flags);
    if (!_window) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(_window, DisplaySize::MIN_WIDTH, DisplaySize::MIN_HEIGHT);
    const Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!settings.software) _nativeRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!_nativeRenderer) _nativeRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_nativeRenderer) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a renderer for the window: " + error);
    }
    if (settings.vsync) SDL_RenderSetVSync(_nativeRenderer, 1);
    _vsyncAsked = settings.vsync;
    SDL_RendererInfo info;
    _vsync = SDL_GetRendererInfo(_nativeRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    _renderer = std::make_unique<SdlRenderer>(_nativeRenderer);
    if (settings.fullscreen) {
        SetFullscreen(true);
        SDL_ShowWindow(_window);
    }
    _area = Letterbox::DrawingArea(_renderer->FullOutputSize());
}

WindowDisplay::~WindowDisplay() {
    // The wrapper goes before the native renderer it draws with, and that before its window.
    _renderer.reset();
    SDL_DestroyRenderer(_nativeRenderer);
    SDL_DestroyWindow(_window);
    ReleaseSdlSubsystem(SDL_INIT_VIDEO);
}

Renderer& WindowDisplay::GetRenderer() { return *_renderer; }

SizeI WindowDisplay::PixelSize() const { return _renderer->FullOutputSize(); }

void WindowDisplay::BeginDraw() {
    const SizeI output = _renderer->FullOutputSize();
    // Computed every frame, so a resize or a full-screen switch takes effect with the next one. A
    // 1000x1000 output gets a 1000x750 area at y = 125.
    _area = Letterbox::DrawingArea(output);
    _renderer->SetViewport(nullptr);
    if (_area.w != output.w || _area.h != output.h) {
        _renderer->Clear(Color::Black());
        _renderer->SetViewport(&_area);
    }
}

// The game may ask for another vertical-sync count at any time; SDL knows on or off.
void WindowDisplay::AskVSyncCount(int count) {
    const bool asked = count > 0;
    if (asked == _vsyncAsked) return;
    _vsyncAsked = asked;
    if (SDL_RenderSetVSync(_nativeRenderer, asked ? 1 : 0) == 0) _vsync = asked;
}

void WindowDisplay::Present() {
    SDL_RenderPresent(_nativeRenderer);
}

bool WindowDisplay::SaveScreenshot(const std::string& path, std::string& error) {
    return SaveRendererPng(_nativeRenderer, path, error);
}

SizeI WindowDisplay::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

bool WindowDisplay::IsFullscreen() const {
    return _covering || (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowDisplay::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (_covering) Uncover();
    else if (!fullscreen) SDL_SetWindowFullscreen(_window, 0);
    // Without a window manager to take it, SDL's full screen only changes SDL's own flags and sizes:
    // the game would draw a picture larger than its window.
    else if (WindowManagerTakesFullscreen(_window)) SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    else CoverDisplay();
}

void WindowDisplay::CoverDisplay() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &bounds) != 0) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowSize(_window, bounds.w, bounds.h);
    SDL_SetWindowPosition(_window, bounds.x, bounds.y);
    SDL_RaiseWindow(_window);
    _covering = true;
}

void WindowDisplay::Uncover() {
    SDL_SetWindowBordered(_window, SDL_TRUE);
    SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
    SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    _covering = false;
}

void WindowDisplay::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_WINDOWEVENT:
            // SDL sends SDL_QUIT by itself only when the last window closes; this also catches the
            // close of this window while others are open.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID == SDL_GetWindowID(_window))
                _quit = true;
            break;
        case SDL_KEYDOWN: {
            // A held key sends repeats, which would flip full screen back and forth.
            if (event.key.repeat) break;
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) SetFullscreen(!IsFullscreen());
            break;
        }
        default: break;
    }
}

Vec2 WindowDisplay::ToDrawingArea(Vec2 windowPoint) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    const SizeI output = _renderer->FullOutputSize();
    // On high-DPI screens the window size is in points and the output in pixels. With a 500x500
    // window on a 1000x1000 output the factor is 2 and the area starts at y = 125, so (100, 100)
    // becomes (200, 75). Points over the top or left bar come out negative.
    const float sx = windowW > 0 ? static_cast<float>(output.w) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(output.h) / windowH : 1.f;
    return {windowPoint.x * sx - _area.x, windowPoint.y * sy - _area.y};
}

}  // namespace engine
