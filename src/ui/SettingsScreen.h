#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/scene/Ref.h"
#include "ui/HighlightPush.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class ObjectTemplate;
class RectTransform;
class SceneObject;
class SoundClip;
class TextLabel;
}  // namespace engine

namespace tagalong {

class VolumeSlider;

// The player's settings, one row each: music and sound volume (bars; the sound bar plays a sample
// as it moves), language, the on-screen controls' size, the best-run ghost, full screen, and the
// keys for left, right, jump and pause. Every change is written to the preferences at once, and
// whoever the setting is for follows it from there. Opened from the menu or the pause panel, it
// lies over that screen; Back returns to it.
//
// Touch and mouse: a tap on a row changes it (a bar takes the place tapped, or dragged along). Keyboard and
// controller: Vertical moves the highlight, Horizontal changes the highlighted row, Submit changes
// it too or, on a key row, waits for the key to bind. A key already bound to another action is
// refused with a message.
class SettingsScreen : public Screen {
public:
    enum class Row { Music, Sound, Language, ControlSize, Ghost, FullScreen, KeyLeft, KeyRight, KeyJump, KeyPause };
    static constexpr int ROW_COUNT = 10;
    static constexpr int LEFT_COLUMN_ROWS = 6;   // the rest, the keys, in the right column
    static constexpr int VOLUME_STEP = 10;       // a push of Horizontal
    static constexpr const char* ROW_NAMES[] = {"MusicRow",      "SoundRow",     "LanguageRow",  "ControlSizeRow", "GhostRow",
                                                "FullScreenRow", "KeyLeftRow",   "KeyRightRow",  "KeyJumpRow",     "KeyPauseRow"};

    engine::Ref<engine::RectTransform> RowsArea;   // the rows are laid out round its centre
    const engine::ObjectTemplate* RowTemplate = nullptr;
    engine::Vec2 RowSpacing{60, 16};
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::TextLabel> MessageText;   // under the keys: waiting for a key, or a refusal
    const engine::SoundClip* SampleSound = nullptr;
    engine::Ref<engine::SceneObject> Backdrop;    // optional: shown over the menu, hidden over the game

    void Enter() override;
    void Exit() override;
    void OnBack() override;

    // What a tap or Submit does to a row; Horizontal's push is Change with -1 or +1.
    void Activate(Row row);
    void Change(Row row, int step);
    void SetVolume(Row row, int percent);
    // Binds the key of that name to the action of a key row; a key bound to another action is
    // refused with the message, and nothing changes.
    bool Bind(Row row, const std::string& keyName);
    void Select(int index);

    int Selected() const { return _selected; }
    std::optional<Row> WaitingForKey() const { return _waitingFor; }
    const std::string& ValueText(Row row) const;   // what the row shows as its value
    tagalong::ScreenId CameFrom() const { return _cameFrom; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void SetListeners() override;
    void OnFrame() override;

private:
    struct RowView {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::TextLabel> label;
        engine::Ref<engine::TextLabel> value;
        engine::Ref<engine::SceneObject> highlight;
        engine::Ref<VolumeSlider> slider;
    };

    void BuildRows();
    void Refresh();
    void RefreshRow(Row row);
    void Say(const std::string& message);
    static GameData::Action ActionOf(Row row);
    GameData Saved() const;
    static const char* LabelKey(Row row);

    std::vector<RowView> _rows;
    int _selected = 0;
    std::optional<Row> _waitingFor;
    double _waitingSince = -1;   // keys of the frame the wait began are not taken
    double _boundAt = -1;        // a key bound this frame is not also the way back
    tagalong::ScreenId _cameFrom = tagalong::ScreenId::Menu;
    HighlightPush _push;
};

}  // namespace tagalong
