#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class RichTextLabel;
class SoundClip;
class TextLabel;
struct PointerEvent;
}  // namespace engine

namespace tagalong {

class EventTriggerExtended;
class LoadedLevel;
struct LevelFinish;
class ThemeDef;
struct StartGameData;

// The screen a level is played on. Its three controls turn touches into the control channels the
// player follows; it counts the level's keys; and it conducts play with its four panels: the
// pre-level title before each level, the game panel while playing, the pause panel, and the finish
// text that slides across once a level is won, after which the next level starts. The game itself
// is run by the game manager, which the screen reaches only through channels.
class GameScreen : public Screen {
public:
    static constexpr double PRE_LEVEL_SECONDS = 1.5;
    static constexpr double FINISH_STEP_SECONDS = 1;   // slide in, hold, slide out: three steps
    // Keys of the strings tables.
    static constexpr const char* PRE_LEVEL_TITLE = "Game.PreLevelTitle";   // "关卡 1-", then the level's number
    static constexpr const char* FINISH_TIME = "Game.FinishTime";          // before the level's time on the banner
    static constexpr const char* FINISH_NEW_BEST = "Game.FinishNewBest";   // instead, when the time is the level's best

    engine::Ref<EventTriggerExtended> LeftControlTrigger;
    engine::Ref<EventTriggerExtended> RightControlTrigger;
    engine::Ref<EventTriggerExtended> JumpControlTrigger;
    engine::Ref<engine::Button> PauseButton;
    engine::Ref<engine::Button> RestartButton;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> ResumeButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Button> SettingsButton;   // optional: on the pause panel
    engine::Ref<engine::RectTransform> PauseLayout;
    engine::Ref<engine::RectTransform> PreLevelLayout;
    engine::Ref<engine::RectTransform> GameLayout;
    engine::Ref<engine::RectTransform> FinishLayout;
    engine::Ref<engine::RectTransform> FinishTextTransform;
    engine::Ref<engine::TextLabel> PreLevelText;
    engine::Ref<engine::TextLabel> PreLevelNameText;   // the level's name under its number
    engine::Ref<engine::RectTransform> FinishTime;     // under the banner, shown when the finish has a time
    engine::Ref<engine::TextLabel> FinishTimeText;
    engine::Ref<engine::RectTransform> FinishBestMark; // shown for a new best
    engine::Ref<engine::RichTextLabel> KeyCountText;
    engine::Ref<engine::Image> PreLevelIconImage;
    const engine::SoundClip* FinishSound = nullptr;   // the fanfare over the finish banner
    const engine::SoundClip* PauseSound = nullptr;
    const engine::SoundClip* ResumeSound = nullptr;
    const engine::SoundClip* SkipSound = nullptr;

    void Enter() override;
    void Exit() override;
    // Pauses while playing, resumes while paused; does nothing before a level or during its finish.
    void OnBack() override;

    void OnPauseButtonClick();
    void OnResumeButtonClick();
    void OnRestartButtonClick();
    void OnExitButtonClick();
    // Opens the settings over the pause panel; the game stays open beneath.
    void OnSettingsButtonClick();
    void OnSkipButtonClick();
    // Finishes the level for the player, if the screen is open: the rewarded video paid out. Only the
    // level the skip button was tapped on, while it is still being played: a reward that comes
    // after that level has finished, been restarted or left finishes nothing.
    void SkipLogic();

    int MaxKeyCount() const { return _maxKeyCount; }

    void ReadFields(engine::Fields& fields) override;

protected:
    const engine::MusicTrack* ScreenMusic() const override;
    void SetListeners() override;
    void OnStart() override;

private:
    using Callback = std::function<void()>;

    // Controls and the key counter.
    void SetEventTriggerListeners();
    void BindControl(EventTriggerExtended& control, void (GameScreen::*start)(), void (GameScreen::*stop)());
    void OnLeftControlPointerDown();
    void OnLeftControlPointerUp();
    void OnRightControlPointerDown();
    void OnRightControlPointerUp();
    void OnJumpControlPointerDown();
    void OnJumpControlPointerUp();
    void OnRewardedAdReady();
    void OnRewardedAdNotReady();
    void OnRewardedRecieved();
    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel);
    void OnKeyClaimed();
    void RefreshKeyCount();

    // Panels and flow.
    void OnGameStarted(const StartGameData& startGameData);
    void OnGameRestarted();
    void OnGameFinished();
    void OnLevelFinishSaved(const LevelFinish& finish);
    void OnGameExit();
    void OnThemeSwitched(const ThemeDef* themeDef);
    void ResetScreen();
    void AnimatePreGameLayoutWithCallback(Callback callback);
    void ResetTextToLeft(engine::RectTransform& transform);
    void AnimateToCenterWithCallback(engine::RectTransform& transform, Callback endAction);
    float CanvasWidth() const;
    void SetWorldPaused(bool paused);

    int _maxKeyCount = 0;
    int _levelLoads = 0;        // levels loaded so far, restarts counted
    int _skipTappedOn = -1;     // the load the skip button's video was asked for on; -1 none
    bool _levelFinished = false;
};

}  // namespace tagalong
