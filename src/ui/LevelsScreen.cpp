#include "ui/LevelsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameData.h"
#include "core/LevelProgress.h"
#include "engine/gui/Strings.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/Input.h"
#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/LevelDef.h"
#include "game/LevelPicture.h"
#include "game/LevelsManager.h"
#include "ui/ChildComponent.h"
#include "ui/SecondsText.h"
#include "ui/UIManagerAbstract.h"

namespace tagalong {
namespace {

// The parts of a cell, found by name under its root.
constexpr const char* PICTURE = "Picture";
constexpr const char* NUMBER = "Number";
constexpr const char* BEST = "Best";
constexpr const char* DONE = "Done";
constexpr const char* LOCK = "Lock";
constexpr const char* HIGHLIGHT = "Highlight";

// The picture as large as fits the box, cells kept square. Maps are many times wider than high,
// so a whole-number scale would leave some levels' pictures far smaller than others'.
engine::Vec2 PictureSize(const engine::Sprite& sprite, engine::Vec2 box) {
    const float w = static_cast<float>(std::max(sprite.rect.w, 1)), h = static_cast<float>(std::max(sprite.rect.h, 1));
    const float scale = std::min(box.x / w, box.y / h);
    return {std::round(w * scale), std::round(h * scale)};
}

int CatalogueSize(engine::Scene* scene) {
    const LevelsManager* levels = LevelsManager::Instance(scene);
    return levels ? levels->LevelCount() : 0;
}

std::vector<std::string> CatalogueFiles(engine::Scene* scene) {
    const LevelsManager* levels = LevelsManager::Instance(scene);
    return levels ? levels->LevelFiles() : std::vector<std::string>{};
}

}  // namespace

LevelsScreen::LevelsScreen() = default;
LevelsScreen::~LevelsScreen() = default;

void LevelsScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    fields.Read("Grid", Grid);
    fields.Read("Cell", Cell);
    fields.Read("Columns", Columns, engine::Range{1, 12});
    fields.Read("Rows", Rows, engine::Range{1, 12});
    fields.Read("Spacing", Spacing, engine::limits::CANVAS_UNITS);
    fields.Read("BackButton", BackButton);
    fields.Read("PreviousPageButton", PreviousPageButton);
    fields.Read("NextPageButton", NextPageButton);
    fields.Read("PageText", PageText);
    if (!Grid) fields.Fail("Grid", "the level screen needs the widget its cells are laid out in");
    if (!BackButton) fields.Fail("BackButton", "the level screen needs its way back to the menu");
    if (!PreviousPageButton) fields.Fail("PreviousPageButton", "the level screen needs its page buttons");
    if (!NextPageButton) fields.Fail("NextPageButton", "the level screen needs its page buttons");
    if (!PageText) fields.Fail("PageText", "the level screen needs the text that says which page is shown");
    if (!Cell) fields.Fail("Cell", "expected the template of one level's cell");
    const engine::SceneObject& cell = Cell->Root();
    if (!cell.GetComponent<engine::RectTransform>() || !cell.GetComponent<engine::Button>())
        fields.Fail("Cell", "the root of '" + Cell->File() + "' needs a RectTransform and a Button");
    if (!ChildComponent<engine::Image>(cell, PICTURE) || !ChildComponent<engine::TextLabel>(cell, NUMBER) ||
        !ChildComponent<engine::TextLabel>(cell, BEST) || !cell.FindChild(DONE) || !cell.FindChild(LOCK) || !cell.FindChild(HIGHLIGHT))
        fields.Fail("Cell", "'" + Cell->File() + "' needs the children Picture (an Image), Number and Best (text labels), " +
                                "Done, Lock and Highlight");
}

void LevelsScreen::SetListeners() {
    BackButton->onClick.AddListener(*this, [this] { OnBack(); });
    PreviousPageButton->onClick.AddListener(*this, [this] { OnPreviousPage(); });
    NextPageButton->onClick.AddListener(*this, [this] { OnNextPage(); });
}

void LevelsScreen::Enter() {
    Screen::Enter();
    _levelCount = CatalogueSize(GetScene());
    _progress = std::make_unique<LevelProgress>(GetScene()->Context().Prefs(), CatalogueFiles(GetScene()));
    for (size_t i = 0; i < _cells.size(); ++i) Refresh(static_cast<int>(i));
    Select(GameManager::LevelToPlay(*GetScene()));
    _push.Hold(engine::Input::Of(*GetScene()).GetAxis(engine::Input::HORIZONTAL), 0, GetScene()->Time());
}

void LevelsScreen::OnBack() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Menu, true);
}

// A page's cells are made the first time it is shown, so the first opening costs the same however
// long the catalogue grows.
void LevelsScreen::BuildCells(int upTo) {
    const LevelsManager* levels = LevelsManager::Instance(GetScene());
    const int count = std::min(upTo, std::min(_levelCount, CatalogueSize(GetScene())));
    if (!levels || static_cast<int>(_cells.size()) >= count) return;
    const auto* cellRect = Cell->Root().GetComponent<engine::RectTransform>();
    const engine::Vec2 cellSize = cellRect->sizeDelta;
    const engine::Vec2 pictureBox = ChildComponent<engine::RectTransform>(Cell->Root(), PICTURE)->sizeDelta;
    for (int i = static_cast<int>(_cells.size()); i < count; ++i) {
        engine::SceneObject& object = GetScene()->Instantiate(*Cell);
        object.SetName(CELL_NAME + std::to_string(i + 1));
        object.SetParent(&Grid->Owner());
        CellView cell;
        cell.object = &object;
        cell.button = object.GetComponent<engine::Button>();
        cell.picture = ChildComponent<engine::Image>(object, PICTURE);
        cell.number = ChildComponent<engine::TextLabel>(object, NUMBER);
        cell.best = ChildComponent<engine::TextLabel>(object, BEST);
        cell.done = object.FindChild(DONE);
        cell.lock = object.FindChild(LOCK);
        cell.highlight = object.FindChild(HIGHLIGHT);
        cell.number->text = std::to_string(i + 1);
        if (const LevelDef* level = levels->Levels[static_cast<size_t>(i)]) {
            auto& picture = _pictures.emplace_back(std::make_unique<LevelPicture>(level->Owner()));
            cell.picture->sprite = &picture->Sprite();
            if (auto* rect = cell.picture->GetComponent<engine::RectTransform>())
                rect->sizeDelta = PictureSize(picture->Sprite(), pictureBox);
        }
        const int slot = i % CellsPerPage();
        const float column = static_cast<float>(slot % Columns) - static_cast<float>(Columns - 1) / 2;
        const float row = static_cast<float>(Rows - 1) / 2 - static_cast<float>(slot / Columns);
        object.GetComponent<engine::RectTransform>()->anchoredPosition = {column * (cellSize.x + Spacing.x),
                                                                          row * (cellSize.y + Spacing.y)};
        cell.button->onClick.AddListener(*this, [this, i] {
            Select(i);
            Pick(i);
        });
        _cells.push_back(cell);
        Refresh(i);
    }
}

// Whether the level is open, finished and how fast, as the save said at the screen's opening.
void LevelsScreen::Refresh(int index) {
    CellView& cell = _cells[static_cast<size_t>(index)];
    const std::vector<std::string>& files = _progress->Catalogue();
    const bool open = _progress->IsOpen(index);
    const LevelRecord record =
        static_cast<size_t>(index) < files.size() ? _progress->Of(files[static_cast<size_t>(index)]) : LevelRecord{};
    cell.button->SetInteractable(open);
    cell.lock->SetActive(!open);
    cell.done->SetActive(record.done);
    cell.best->text = record.best ? SecondsText(engine::Strings::Of(GetScene()->Context()), *record.best) : std::string();
}

int LevelsScreen::PageCount() const { return std::max(1, (_levelCount + CellsPerPage() - 1) / CellsPerPage()); }

void LevelsScreen::ShowPage(int page) {
    _page = std::clamp(page, 0, PageCount() - 1);
    BuildCells((_page + 1) * CellsPerPage());
    for (size_t i = 0; i < _cells.size(); ++i)
        if (engine::SceneObject* object = _cells[i].object.Get()) object->SetActive(static_cast<int>(i) / CellsPerPage() == _page);
    PageText->text = std::to_string(_page + 1) + "/" + std::to_string(PageCount());
    PreviousPageButton->SetInteractable(_page > 0);
    NextPageButton->SetInteractable(_page < PageCount() - 1);
}

void LevelsScreen::Select(int index) {
    _selected = std::clamp(index, 0, std::max(_levelCount - 1, 0));
    ShowPage(_selected / CellsPerPage());
    for (size_t i = 0; i < _cells.size(); ++i) _cells[i].highlight->SetActive(static_cast<int>(i) == _selected);
}

void LevelsScreen::Move(int step) { Select(_selected + step); }

void LevelsScreen::OnPreviousPage() { Select((_page - 1) * CellsPerPage()); }
void LevelsScreen::OnNextPage() { Select((_page + 1) * CellsPerPage()); }

void LevelsScreen::Pick(int index) {
    if (!LevelProgress(GetScene()->Context().Prefs(), CatalogueFiles(GetScene())).IsOpen(index)) return;
    GameData::Of(*GetScene()).SetLastPlayedLevelIndex(index);
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Game, true);
}

void LevelsScreen::OnFrame() {
    const HighlightPush::Move move = _push.Due(engine::Input::Of(*GetScene()).GetAxis(engine::Input::HORIZONTAL), 0, GetScene()->Time());
    if (move.horizontal != 0) Move(move.horizontal);
    if (engine::Input::Of(*GetScene()).GetButtonDown(engine::Input::JUMP)) Pick(_selected);
}

}  // namespace tagalong
