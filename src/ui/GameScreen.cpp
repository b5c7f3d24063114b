// The game screen's fields, its subscriptions, the on-screen controls, the skip button and the key
// counter. Its panels and the flow of play are in GameScreenFlow.cpp.
#include "ui/GameScreen.h"

#include <string>

#include "core/GameScreenEvents.h"
#include "core/ThemeEvents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/RichTextLabel.h"
#include "engine/gui/TextLabel.h"
#include "engine/scene/Fields.h"
#include "game/GameManager.h"
#include "game/LoadedLevel.h"
#include "monetization/AdManager.h"
#include "ui/EventTriggerExtended.h"

namespace tagalong {
namespace {

template <class T>
void ReadRequired(engine::Fields& fields, const char* name, engine::Ref<T>& out) {
    fields.Read(name, out);
    if (!out) fields.Fail(name, "the game screen needs this reference");
}

}  // namespace

void GameScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    ReadRequired(fields, "LeftControlTrigger", LeftControlTrigger);
    ReadRequired(fields, "RightControlTrigger", RightControlTrigger);
    ReadRequired(fields, "JumpControlTrigger", JumpControlTrigger);
    ReadRequired(fields, "PauseButton", PauseButton);
    ReadRequired(fields, "RestartButton", RestartButton);
    ReadRequired(fields, "SkipButton", SkipButton);
    ReadRequired(fields, "ResumeButton", ResumeButton);
    ReadRequired(fields, "ExitButton", ExitButton);
    fields.Read("SettingsButton", SettingsButton);
    ReadRequired(fields, "PauseLayout", PauseLayout);
    ReadRequired(fields, "PreLevelLayout", PreLevelLayout);
    ReadRequired(fields, "GameLayout", GameLayout);
    ReadRequired(fields, "FinishLayout", FinishLayout);
    ReadRequired(fields, "FinishTextTransform", FinishTextTransform);
    ReadRequired(fields, "PreLevelText", PreLevelText);
    ReadRequired(fields, "PreLevelNameText", PreLevelNameText);
    ReadRequired(fields, "FinishTime", FinishTime);
    ReadRequired(fields, "FinishTimeText", FinishTimeText);
    ReadRequired(fields, "FinishBestMark", FinishBestMark);
    ReadRequired(fields, "KeyCountText", KeyCountText);
    ReadRequired(fields, "PreLevelIconImage", PreLevelIconImage);
    fields.Read("FinishSound", FinishSound);
    fields.Read("PauseSound", PauseSound);
    fields.Read("ResumeSound", ResumeSound);
    fields.Read("SkipSound", SkipSound);
    if (!FinishTextTransform->GetComponent<engine::TextGraphic>())
        fields.Fail("FinishTextTransform", "the finish text's object needs its text label, which fades");
}

// Made once, when the screen manager registers the screen, and kept for the whole process: the
// counter follows the level and the buttons follow the theme even while the screen is closed.
void GameScreen::SetListeners() {
    SetEventTriggerListeners();
    PauseButton->onClick.AddListener(*this, [this] { OnPauseButtonClick(); });
    RestartButton->onClick.AddListener(*this, [this] { OnRestartButtonClick(); });
    SkipButton->onClick.AddListener(*this, [this] { OnSkipButtonClick(); });
    ResumeButton->onClick.AddListener(*this, [this] { OnResumeButtonClick(); });
    ExitButton->onClick.AddListener(*this, [this] { OnExitButtonClick(); });
    if (SettingsButton) SettingsButton->onClick.AddListener(*this, [this] { OnSettingsButtonClick(); });
    GameScreenEvents::LevelLoadedEvent.Subscribe<&GameScreen::OnLevelLoaded>(this);
    GameScreenEvents::KeyClaimedEvent.Subscribe<&GameScreen::OnKeyClaimed>(this);
    GameScreenEvents::LevelFinishSavedEvent.Subscribe<&GameScreen::OnLevelFinishSaved>(this);
    GameScreenEvents::FinishedGameEvent.Subscribe<&GameScreen::OnGameFinished>(this);
    GameScreenEvents::StartedGameEvent.Subscribe<&GameScreen::OnGameStarted>(this);
    GameScreenEvents::RestartedGameEvent.Subscribe<&GameScreen::OnGameRestarted>(this);
    GameScreenEvents::GameExitEvent.Subscribe<&GameScreen::OnGameExit>(this);
    ThemeEvents::ThemeSwitchedEvent.Subscribe<&GameScreen::OnThemeSwitched>(this);
}

void GameScreen::SetEventTriggerListeners() {
    BindControl(*LeftControlTrigger, &GameScreen::OnLeftControlPointerDown, &GameScreen::OnLeftControlPointerUp);
    BindControl(*RightControlTrigger, &GameScreen::OnRightControlPointerDown, &GameScreen::OnRightControlPointerUp);
    BindControl(*JumpControlTrigger, &GameScreen::OnJumpControlPointerDown, &GameScreen::OnJumpControlPointerUp);
}

// A finger sliding onto a control starts it as a press does, and sliding off stops it as a lift
// does, so a thumb can roll from one control to the next. The mouse passing over a control with
// its button up is only hovering and starts nothing.
void GameScreen::BindControl(EventTriggerExtended& control, void (GameScreen::*start)(), void (GameScreen::*stop)()) {
    control.PointerDownEvent.AddListener(*this, [this, start](const engine::PointerEvent&) { (this->*start)(); });
    control.PointerUpEvent.AddListener(*this, [this, stop](const engine::PointerEvent&) { (this->*stop)(); });
    control.PointerEnterEvent.AddListener(*this, [this, start](const engine::PointerEvent& e) {
        if (e.pressed) (this->*start)();
    });
    control.PointerExitEvent.AddListener(*this, [this, stop](const engine::PointerEvent& e) {
        if (e.pressed) (this->*stop)();
    });
}

void GameScreen::OnLeftControlPointerDown() { GameScreenEvents::MoveLeftStartControlEvent.Raise(); }
void GameScreen::OnLeftControlPointerUp() { GameScreenEvents::MoveLeftStopControlEvent.Raise(); }
void GameScreen::OnRightControlPointerDown() { GameScreenEvents::MoveRightStartControlEvent.Raise(); }
void GameScreen::OnRightControlPointerUp() { GameScreenEvents::MoveRightStopControlEvent.Raise(); }
void GameScreen::OnJumpControlPointerDown() { GameScreenEvents::JumpStartControlEvent.Raise(); }
void GameScreen::OnJumpControlPointerUp() { GameScreenEvents::JumpStopControlEvent.Raise(); }

// At the first opening: the skip button follows the rewarded video's availability, if there are ads.
void GameScreen::OnStart() {
    AdManager* ads = AdManager::Instance(GetScene());
    if (!ads) return;
    ads->OnRewardedAdReady.Subscribe<&GameScreen::OnRewardedAdReady>(this);
    ads->OnRewardedAdNotReady.Subscribe<&GameScreen::OnRewardedAdNotReady>(this);
    SkipButton->SetInteractable(ads->CheckRewardedReady());
    ads->ListenForRewards(*this, [this] { OnRewardedRecieved(); });
}

void GameScreen::OnRewardedAdReady() { SkipButton->SetInteractable(true); }
void GameScreen::OnRewardedAdNotReady() { SkipButton->SetInteractable(false); }
void GameScreen::OnRewardedRecieved() { SkipLogic(); }

void GameScreen::OnSkipButtonClick() {
    engine::PlaySound(*this, SkipSound);
    _skipTappedOn = _levelLoads;
    if (AdManager* ads = AdManager::Instance(GetScene())) ads->ShowReward();
}

// A network's reward can come long after its video has closed, when play has moved on.
void GameScreen::SkipLogic() {
    const bool stillPlayingIt = _skipTappedOn == _levelLoads && !_levelFinished;
    _skipTappedOn = -1;
    if (IsScreenOpened() && stillPlayingIt) GameScreenEvents::FinishGameEvent.Raise();
}

void GameScreen::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel) {
    ++_levelLoads;
    _levelFinished = false;
    _maxKeyCount = loadedLevel ? loadedLevel->StartKeyCount : 0;
    RefreshKeyCount();
}

void GameScreen::OnKeyClaimed() { RefreshKeyCount(); }

// The game manager counts the claims: it subscribed at its creation, before the screens were set up,
// so it has counted this one already.
void GameScreen::RefreshKeyCount() {
    const GameManager* referee = GetScene()->FindComponent<GameManager>();
    const int claimed = referee ? referee->ClaimedKeyCount() : 0;
    KeyCountText->text = std::to_string(claimed) + "/" + std::to_string(_maxKeyCount);
}

}  // namespace tagalong
