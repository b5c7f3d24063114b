#pragma once
#include <memory>
#include <string>

#include "engine/render/Display.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

struct WindowSettings {
    std::string title;                 // the application's name
    SizeI size{1280, 720};             // in window coordinates; the pixels may be more on high-DPI screens
    bool vsync = true;                 // present once per display refresh
    bool fullscreen = false;
    bool software = false;             // the software renderer instead of the GPU one
};

// A resizable, high-DPI aware window. F11 and Alt+Enter toggle full screen (where no window manager
// would honour SDL's, the window itself covers the display); closing the window asks the game to
// quit. Presenting follows the vertical-sync count the game asks for (DisplaySettings).
class WindowDisplay final : public Display {
public:
    explicit WindowDisplay(const WindowSettings& settings);   // throws std::runtime_error naming the problem
    ~WindowDisplay() override;

    Renderer& GetRenderer() override;
    SizeI PixelSize() const override;
    void BeginDraw() override;
    void Present() override;
    void AskVSyncCount(int count) override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;

    // Platform events that concern the window itself (full screen, closing); the event pump hands them on.
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const override { return _quit; }
    void RequestQuit() override { _quit = true; }
    Vec2 ToDrawingArea(Vec2 windowPoint) const override;

    // What the window really is, whichever way it went full screen.
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    SizeI WindowSize() const;          // in window coordinates, as the player sized it
    bool VsyncEnabled() const { return _vsync; }
    SDL_Window* Native() const { return _window; }

private:
    void CoverDisplay();
    void Uncover();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _nativeRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    RectI _area;                       // the drawing area inside the output, in pixels
    bool _vsync = false;               // what the renderer does
    bool _vsyncAsked = false;          // what was last asked of it
    bool _quit = false;
    bool _covering = false;            // full screen as a borderless window over the display
    RectI _windowed;                   // where the window was before covering it, in window coordinates
};

}  // namespace engine
