#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "ui/HighlightPush.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class Image;
class ObjectTemplate;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace tagalong {

class LevelPicture;
class LevelProgress;

// Every level of the catalogue as a cell (Level1 ... LevelN), a page of them at a time: its number,
// a picture drawn from its map, a star once finished and the best time. Level 1 is open, and every
// level after a finished one; the others are drawn locked and start nothing. A tap on an open cell,
// or Jump on the highlighted one, makes it the level to play and opens the game; Horizontal moves
// the highlight, turning the page past either end; the page buttons turn pages; Back returns to
// the menu. Each page's cells and their pictures are made the first time it is shown, and kept.
class LevelsScreen : public Screen {
public:
    static constexpr const char* CELL_NAME = "Level";        // and the level's number

    engine::Ref<engine::RectTransform> Grid;   // the cells are laid out round its centre
    const engine::ObjectTemplate* Cell = nullptr;
    int Columns = 4;
    int Rows = 2;
    engine::Vec2 Spacing{36, 30};
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> PreviousPageButton;
    engine::Ref<engine::Button> NextPageButton;
    engine::Ref<engine::TextLabel> PageText;

    LevelsScreen();
    ~LevelsScreen() override;

    void Enter() override;
    void OnBack() override;

    // Makes an open level the one to play and opens the game on it; a locked one does nothing.
    void Pick(int index);
    // Highlights a level, showing its page.
    void Select(int index);
    void ShowPage(int page);

    int Selected() const { return _selected; }
    int Page() const { return _page; }
    int PageCount() const;
    int CellsPerPage() const { return Columns * Rows; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void SetListeners() override;
    void OnFrame() override;

private:
    struct CellView {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> picture;
        engine::Ref<engine::TextLabel> number;
        engine::Ref<engine::TextLabel> best;
        engine::Ref<engine::SceneObject> done;
        engine::Ref<engine::SceneObject> lock;
        engine::Ref<engine::SceneObject> highlight;
    };

    void BuildCells(int upTo);
    void Refresh(int index);
    void Move(int step);
    void OnPreviousPage();
    void OnNextPage();

    std::vector<std::unique_ptr<LevelPicture>> _pictures;
    std::vector<CellView> _cells;
    std::unique_ptr<LevelProgress> _progress;   // as the save was at the opening
    int _levelCount = 0;
    int _selected = 0;
    int _page = 0;
    HighlightPush _push;   // Horizontal only
};

}  // namespace tagalong
