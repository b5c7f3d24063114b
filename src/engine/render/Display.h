#pragma once
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Rect.h"

namespace engine {

class Renderer;

// Where frames go: a window on the screen or an image in memory. Both backends fill in this one
// skeleton, so the game draws the same frames with or without a display.
class Display {
public:
    virtual ~Display() = default;

    virtual Renderer& GetRenderer() = 0;
    virtual SizeI PixelSize() const = 0;         // the whole output, in pixels (high-DPI aware)
    virtual void BeginDraw() = 0;                // picks the drawing area for this frame
    virtual void Present() = 0;
    // The vertical-sync count the game asks for (DisplaySettings), handed over before each Present.
    virtual void AskVSyncCount(int) {}
    // A PNG of the last frame drawn; false with `error` set when it cannot be written.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;

    virtual bool QuitRequested() const { return false; }
    virtual void RequestQuit() {}
    // Maps a point in window coordinates to drawing-area pixels (high-DPI scale and bars removed).
    virtual Vec2 ToDrawingArea(Vec2 windowPoint) const { return windowPoint; }
};

}  // namespace engine
