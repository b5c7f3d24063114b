// Opening the level screen over a catalogue of at least 30 levels, every level's cell and picture
// made, against opening the menu: each the screen's entry and its first drawn frame at 1920x1080
// on the software renderer, side by side. The first opening of each is timed once before: the
// level screen then makes its first page's cells and draws their pictures from the maps.
#include <chrono>
#include <cstdio>

#include "GameSession.h"
#include "Interleaved.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "game/LevelsManager.h"
#include "ui/LevelsScreen.h"
#include "ui/UIManagerAbstract.h"

namespace bench {
namespace {
constexpr int LEVELS = 36;   // a catalogue smaller than this is repeated up to it
}  // namespace

int RunLevelsCase(bool smoke) {
    PrepareGameProcess();
    GameSession game({1, true, false, false});
    tagalong::LevelsManager& levels = *tagalong::LevelsManager::Instance(&game.Scene());
    const size_t shipped = levels.Levels.size();
    if (shipped == 0) return 1;
    for (size_t i = 0; levels.Levels.size() < LEVELS; ++i) levels.Levels.push_back(levels.Levels[i % shipped]);
    tagalong::UIManagerAbstract& ui = *tagalong::UIManagerAbstract::Instance(&game.Scene());
    for (int i = 0; i < 10; ++i) game.RunFrame();   // past the boot scene's first frames

    using Clock = std::chrono::steady_clock;
    auto open = [&](tagalong::ScreenId screen) {
        const auto start = Clock::now();
        ui.OpenScreen(screen, true);
        game.RunFrame();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const double menuFirst = open(tagalong::ScreenId::Menu);
    const double levelsFirst = open(tagalong::ScreenId::Levels);
    auto& screen = *ui.GetScreenById<tagalong::LevelsScreen>(tagalong::ScreenId::Levels);
    for (int page = 1; page < screen.PageCount(); ++page) {
        screen.ShowPage(page);
        game.RunFrame();
    }
    const size_t pictures = screen.Grid->Owner().Children().size();
    const SideBySide t = InterleaveTimed(
        smoke ? 3 : 61, [&] { return open(tagalong::ScreenId::Levels); }, [&] { return open(tagalong::ScreenId::Menu); });
    Report("levels.pictures", static_cast<double>(pictures));
    Report("levels.shipped", static_cast<double>(shipped));
    Report("levels.open_ms", t.game * 1e3);
    Report("levels.menu_ms", t.bare * 1e3);
    Report("levels.ratio", t.Ratio());
    Report("levels.first_open_ms", levelsFirst * 1e3);
    Report("levels.menu_first_ms", menuFirst * 1e3);
    Report("levels.first_ratio", menuFirst > 0 ? levelsFirst / menuFirst : 0);
    return 0;
}

}  // namespace bench
