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
        engine::AssetLibrary::Clear();
    }
    ~TempContent() {
        engine::AssetLibrary::Clear();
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

inline int CountPixels(const engine::OffscreenDisplay& display, engine::RectI area, engine::Color color) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (display.PixelAt(x, y) == color) ++n;
    return n;
}

}  // namespace rendertest
