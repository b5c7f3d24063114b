#pragma once
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Display.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

// Frames drawn by the software renderer into an image in memory: headless runs, screenshots and
// pixel tests. The same frame is bit-identical on every machine.
class OffscreenDisplay final : public Display {
public:
    static constexpr int MAX_SIZE = 16384;
    explicit OffscreenDisplay(SizeI size);   // throws std::runtime_error naming the problem
    ~OffscreenDisplay() override;

    Renderer& GetRenderer() override;
    SizeI PixelSize() const override { return _size; }
    void BeginDraw() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;

    // What the last frame shows at one pixel of the whole output.
    Color PixelAt(int x, int y) const;

private:
    SizeI _size;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _nativeRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace engine
