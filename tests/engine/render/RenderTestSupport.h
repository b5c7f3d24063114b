#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Color.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"

namespace rendertest {

// A content folder of its own for one test: files written into it, the content root pointed at it,
// everything put back afterwards.
class TempContent {
public:
    TempContent() : _previous(engine::Content::Root()) {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("tagalong-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_root);
        engine::Content::SetRoot(_root);
    }
    ~TempContent() {
        engine::Content::SetRoot(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _root;
};

// The right and bottom edges are exclusive; an area of zero width or height counts 0.
inline int CountPixels(const engine::OffscreenDisplay& display, engine::RectI area, engine::Color color) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (display.PixelAt(x, y) == color) ++n;
    return n;
}

}  // namespace rendertest

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

namespace rendertest {

// The smallest drawn scene: a camera at the origin over an offscreen picture.
struct DrawnScene {
    explicit DrawnScene(engine::SizeI size = {160, 90}, float worldHeight = 9)
        : display(size), scene(clock), loop(scene, true) {
        engine::RegisterRenderComponents();
        render = &scene.AddSystem<engine::RenderSystem>(scene, display);
        engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->worldHeight = worldHeight;
        camera->backgroundColor = BACKGROUND;
    }
    void Frame() { loop.RunFrame(); }

    static constexpr engine::Color BACKGROUND{20, 30, 40, 255};
    // Members are built in this order: the scene takes the clock and the loop takes the scene.
    // Destruction runs backwards, so the scene goes before the display and the clock.
    engine::VirtualClock clock;
    engine::OffscreenDisplay display;
    engine::Scene scene;
    engine::FrameLoop loop;
    // Both pointers refer to objects that live in the scene; nothing is freed here.
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace rendertest
