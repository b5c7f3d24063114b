#include "ui/SettingsScreen.h"

#include <algorithm>

#include "engine/scene/EngineContext.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Strings.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "ui/ChildComponent.h"
#include "ui/UIManagerAbstract.h"
#include "ui/VolumeSlider.h"

namespace tagalong {
namespace {

// The parts of a row, found by name under its root.
constexpr const char* ROW_LABEL = "Label";
constexpr const char* ROW_VALUE = "Value";
constexpr const char* ROW_BAR = "Bar";
constexpr const char* ROW_HIGHLIGHT = "Highlight";

bool IsKeyRow(SettingsScreen::Row row) { return row >= SettingsScreen::Row::KeyLeft; }
bool IsVolumeRow(SettingsScreen::Row row) { return row == SettingsScreen::Row::Music || row == SettingsScreen::Row::Sound; }

engine::Strings& Texts(engine::Scene& scene) { return engine::Strings::Of(scene.Context()); }

}  // namespace

void SettingsScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    fields.Read("RowsArea", RowsArea);
    fields.Read("RowTemplate", RowTemplate);
    fields.Read("RowSpacing", RowSpacing, engine::Range{0, 1000});
    fields.Read("BackButton", BackButton);
    fields.Read("MessageText", MessageText);
    fields.Read("SampleSound", SampleSound);
    fields.Read("Backdrop", Backdrop);
    if (!RowsArea) fields.Fail("RowsArea", "the settings screen needs the widget its rows are laid out in");
    if (!BackButton) fields.Fail("BackButton", "the settings screen needs its way back");
    if (!MessageText) fields.Fail("MessageText", "the settings screen needs the text that asks for a key");
    if (!RowTemplate) fields.Fail("RowTemplate", "expected the template of one setting's row");
    const engine::SceneObject& row = RowTemplate->Root();
    if (!row.GetComponent<engine::RectTransform>() || !row.GetComponent<engine::Button>() ||
        !ChildComponent<engine::TextLabel>(row, ROW_LABEL) || !ChildComponent<engine::TextLabel>(row, ROW_VALUE) ||
        !ChildComponent<VolumeSlider>(row, ROW_BAR) || !row.FindChild(ROW_HIGHLIGHT))
        fields.Fail("RowTemplate", "the root of '" + RowTemplate->File() +
                                       "' needs a RectTransform and a Button, and the children Label and Value (text "
                                       "labels), Bar (a VolumeSlider) and Highlight");
}

void SettingsScreen::SetListeners() { BackButton->onClick.AddListener(*this, [this] { OnBack(); }); }

void SettingsScreen::BuildRows() {
    if (!_rows.empty()) return;
    const engine::Vec2 size = RowTemplate->Root().GetComponent<engine::RectTransform>()->sizeDelta;
    for (int i = 0; i < ROW_COUNT; ++i) {
        const Row row = static_cast<Row>(i);
        engine::SceneObject& object = GetScene()->Instantiate(*RowTemplate);
        object.SetName(ROW_NAMES[i]);
        object.SetParent(&RowsArea->Owner());
        const bool left = i < LEFT_COLUMN_ROWS;
        const int place = left ? i : i - LEFT_COLUMN_ROWS;
        const float column = left ? -0.5f : 0.5f;
        const float top = static_cast<float>(LEFT_COLUMN_ROWS - 1) / 2;
        object.GetComponent<engine::RectTransform>()->anchoredPosition = {column * (size.x + RowSpacing.x),
                                                                          (top - static_cast<float>(place)) * (size.y + RowSpacing.y)};
        RowView view;
        view.object = &object;
        view.label = ChildComponent<engine::TextLabel>(object, ROW_LABEL);
        view.value = ChildComponent<engine::TextLabel>(object, ROW_VALUE);
        view.highlight = object.FindChild(ROW_HIGHLIGHT);
        view.slider = ChildComponent<VolumeSlider>(object, ROW_BAR);
        view.label->textKey = LabelKey(row);
        view.label->text = Texts(*GetScene()).Text(LabelKey(row));
        view.slider->Owner().SetActive(IsVolumeRow(row));
        if (IsVolumeRow(row))
            view.slider->onPicked = [this, row](float fraction, bool dragged) {
                const int percent = static_cast<int>(fraction * 100 + 0.5f);
                const int now = row == Row::Music ? Saved().MusicVolume() : Saved().SoundVolume();
                // A drag sets and sounds each new value once; a press always does, to hear it again.
                if (dragged && percent == now) return;
                Select(static_cast<int>(row));
                SetVolume(row, percent);
            };
        object.GetComponent<engine::Button>()->onClick.AddListener(*this, [this, row] {
            Select(static_cast<int>(row));
            Activate(row);
        });
        _rows.push_back(view);
    }
}

void SettingsScreen::Enter() {
    Screen::Enter();
    const UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene());
    _cameFrom = ui && ui->PreviousScreenId() != tagalong::ScreenId::Settings ? ui->PreviousScreenId() : tagalong::ScreenId::Menu;
    if (_cameFrom == tagalong::ScreenId::None) _cameFrom = tagalong::ScreenId::Menu;
    if (engine::SceneObject* backdrop = Backdrop.Get()) backdrop->SetActive(_cameFrom != tagalong::ScreenId::Game);
    BuildRows();
    _waitingFor.reset();
    Say("");
    Refresh();
    Select(0);
    engine::Input& input = engine::Input::Of(*GetScene());
    _push.Hold(input.GetAxis(engine::Input::HORIZONTAL), input.GetAxis(engine::Input::VERTICAL), GetScene()->Time());
}

void SettingsScreen::Exit() {
    Screen::Exit();
    _waitingFor.reset();
}

void SettingsScreen::OnBack() {
    const double now = GetScene()->Time();
    if (_waitingFor || _boundAt == now) return;   // the key is being bound, not pressed to leave
    UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene());
    if (!ui) return;
    // Over the game's pause panel the game stays open beneath; from the menu, the menu is reopened.
    if (_cameFrom == tagalong::ScreenId::Game) ui->CloseScreen(tagalong::ScreenId::Settings);
    else ui->OpenScreen(_cameFrom, true);
}

void SettingsScreen::Select(int index) {
    _selected = std::clamp(index, 0, ROW_COUNT - 1);
    for (size_t i = 0; i < _rows.size(); ++i)
        if (engine::SceneObject* h = _rows[i].highlight.Get()) h->SetActive(static_cast<int>(i) == _selected);
}

void SettingsScreen::Activate(Row row) {
    if (IsKeyRow(row)) {
        _waitingFor = row;
        _waitingSince = GetScene()->Time();
        Say(Texts(*GetScene()).Format("Settings.PressKey", {Texts(*GetScene()).Text(LabelKey(row))}));
        return;
    }
    if (!IsVolumeRow(row)) Change(row, 1);
}

void SettingsScreen::Change(Row row, int step) {
    switch (row) {
        case Row::Music: SetVolume(row, Saved().MusicVolume() + step * VOLUME_STEP); return;
        case Row::Sound: SetVolume(row, Saved().SoundVolume() + step * VOLUME_STEP); return;
        case Row::Language: {
            const std::vector<std::string> languages = Texts(*GetScene()).Languages();
            if (languages.empty()) return;
            const auto at = std::find(languages.begin(), languages.end(), Texts(*GetScene()).Language());
            const int here = at == languages.end() ? 0 : static_cast<int>(at - languages.begin());
            const int count = static_cast<int>(languages.size());
            Saved().SetLanguage(languages[static_cast<size_t>(((here + step) % count + count) % count)]);
            break;
        }
        case Row::ControlSize: {
            const int size = std::clamp(static_cast<int>(Saved().TouchControlSize()) + step, 0, 2);
            // A tap goes round: large, then small again.
            const int next = step > 0 && size == static_cast<int>(Saved().TouchControlSize()) ? 0 : size;
            Saved().SetTouchControlSize(static_cast<GameData::ControlSize>(next));
            break;
        }
        case Row::Ghost: Saved().SetGhostShown(!Saved().GhostShown()); break;
        case Row::FullScreen: Saved().SetFullScreen(!Saved().FullScreen()); break;
        default: return;   // keys are bound by Bind
    }
    Refresh();
}

void SettingsScreen::SetVolume(Row row, int percent) {
    percent = std::clamp(percent, 0, 100);
    if (row == Row::Music) {
        Saved().SetMusicVolume(percent);
    } else {
        Saved().SetSoundVolume(percent);
        engine::PlaySound(*this, SampleSound);   // at the volume just set
    }
    RefreshRow(row);
}

bool SettingsScreen::Bind(Row row, const std::string& keyName) {
    if (!IsKeyRow(row)) return false;
    _waitingFor.reset();
    _boundAt = GetScene()->Time();
    for (int i = static_cast<int>(Row::KeyLeft); i < ROW_COUNT; ++i) {
        const Row other = static_cast<Row>(i);
        if (other == row || Saved().KeyBinding(ActionOf(other)) != keyName) continue;
        Say(Texts(*GetScene()).Format("Settings.KeyTaken", {keyName, Texts(*GetScene()).Text(LabelKey(other))}));
        return false;
    }
    Saved().SetKeyBinding(ActionOf(row), keyName);
    Say("");
    RefreshRow(row);
    return true;
}

void SettingsScreen::OnFrame() {
    const double now = GetScene()->Time();
    if (_waitingFor) {
        const std::string& key = engine::Input::Of(*GetScene()).KeyPressed();
        if (!key.empty() && now > _waitingSince) Bind(*_waitingFor, key);
        return;
    }
    engine::Input& input = engine::Input::Of(*GetScene());
    const HighlightPush::Move move =
        _push.Due(input.GetAxis(engine::Input::HORIZONTAL), input.GetAxis(engine::Input::VERTICAL), now);
    if (move.vertical != 0) Select(_selected - move.vertical);   // the first row is at the top
    else if (move.horizontal != 0 && !IsKeyRow(static_cast<Row>(_selected))) Change(static_cast<Row>(_selected), move.horizontal);
    if (input.GetButtonDown(engine::Input::SUBMIT)) Activate(static_cast<Row>(_selected));
}

void SettingsScreen::Refresh() {
    for (int i = 0; i < ROW_COUNT; ++i) RefreshRow(static_cast<Row>(i));
}

void SettingsScreen::RefreshRow(Row row) {
    if (static_cast<size_t>(row) >= _rows.size()) return;
    RowView& view = _rows[static_cast<size_t>(row)];
    std::string value;
    switch (row) {
        case Row::Music: value = std::to_string(Saved().MusicVolume()); break;
        case Row::Sound: value = std::to_string(Saved().SoundVolume()); break;
        case Row::Language: value = Texts(*GetScene()).TextIn(Texts(*GetScene()).Language(), "Language.Name"); break;
        case Row::ControlSize: {
            static constexpr const char* SIZES[] = {"Settings.ControlSmall", "Settings.ControlMedium", "Settings.ControlLarge"};
            value = Texts(*GetScene()).Text(SIZES[static_cast<int>(Saved().TouchControlSize())]);
            break;
        }
        case Row::Ghost: value = Texts(*GetScene()).Text(Saved().GhostShown() ? "Settings.On" : "Settings.Off"); break;
        case Row::FullScreen: value = Texts(*GetScene()).Text(Saved().FullScreen() ? "Settings.On" : "Settings.Off"); break;
        default: value = Saved().KeyBinding(ActionOf(row)); break;
    }
    view.value->text = value;
    if (row == Row::Music) view.slider->Show(static_cast<float>(Saved().MusicVolume()) / 100);
    if (row == Row::Sound) view.slider->Show(static_cast<float>(Saved().SoundVolume()) / 100);
}

const std::string& SettingsScreen::ValueText(Row row) const { return _rows.at(static_cast<size_t>(row)).value->text; }

void SettingsScreen::Say(const std::string& message) {
    MessageText->textKey.clear();
    MessageText->text = message;
}

GameData SettingsScreen::Saved() const { return GameData::Of(*GetScene()); }

GameData::Action SettingsScreen::ActionOf(Row row) {
    switch (row) {
        case Row::KeyRight: return GameData::Action::Right;
        case Row::KeyJump: return GameData::Action::Jump;
        case Row::KeyPause: return GameData::Action::Pause;
        default: return GameData::Action::Left;
    }
}

const char* SettingsScreen::LabelKey(Row row) {
    static constexpr const char* KEYS[] = {"Settings.Music",      "Settings.Sound",    "Settings.Language", "Settings.ControlSize",
                                           "Settings.Ghost",      "Settings.FullScreen", "Settings.KeyLeft", "Settings.KeyRight",
                                           "Settings.KeyJump",    "Settings.KeyPause"};
    return KEYS[static_cast<int>(row)];
}

}  // namespace tagalong
