// The game screen's panels and the flow of play: the pre-level title, the finish text, pause,
// resume, restart and exit, and the chaining of one level after another.
#include <string>

#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/audio/Sounds.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Strings.h"
#include "engine/gui/TextLabel.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"
#include "monetization/AdManager.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"
#include "themes/UIThemeDef.h"
#include "ui/EventTriggerExtended.h"
#include "ui/GameScreen.h"
#include "ui/PaletteThemeSetter.h"
#include "ui/SecondsText.h"
#include "ui/UIManagerAbstract.h"

namespace tagalong {
namespace {

void Show(const engine::Ref<engine::RectTransform>& layout, bool shown) {
    if (layout) layout->Owner().SetActive(shown);
}

bool Shown(const engine::Ref<engine::RectTransform>& layout) { return layout && layout->Owner().ActiveSelf(); }

// A theme without a sprite for this widget passes null, and the widget keeps the picture it has.
void SetSprite(engine::Component* widget, const engine::Sprite* sprite) {
    if (!widget || !sprite) return;
    if (auto* image = widget->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void GameScreen::Enter() {
    Screen::Enter();
    Show(PauseLayout, false);
    ResetScreen();
    AnimatePreGameLayoutWithCallback([this] {
        ResetScreen();
        Show(GameLayout, true);
        GameScreenEvents::StartGameEvent.Raise([this] { return GameData::Of(*GetScene()).CurrentStartGameData(); });
    });
}

// The levels play the theme's tune; a theme without one keeps the screen's own.
const engine::MusicTrack* GameScreen::ScreenMusic() const {
    const ThemeManager* themes = ThemeManager::Instance(GetScene());
    const ThemeDef* theme = themes ? themes->GetCurrentTheme() : nullptr;
    return theme && theme->LevelMusic ? theme->LevelMusic : Music;
}

// The world stops only while the pause panel is up; leaving the screen never leaves it stopped.
void GameScreen::Exit() {
    Screen::Exit();
    ResetScreen();
    SetWorldPaused(false);
}

// No separate paused flag is kept: the panel that is up decides what the back action does.
void GameScreen::OnBack() {
    if (Shown(PauseLayout)) OnResumeButtonClick();
    else if (Shown(GameLayout)) OnPauseButtonClick();
}

void GameScreen::OnSettingsButtonClick() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Settings, false);
}

void GameScreen::SetWorldPaused(bool paused) {
    if (engine::Scene* scene = GetScene()) scene->SetWorldPaused(paused);
}

void GameScreen::ResetScreen() {
    ResetTextToLeft(*FinishTextTransform);
    Show(FinishTime, false);
    Show(PreLevelLayout, false);
    Show(GameLayout, false);
    Show(FinishLayout, false);
}

// Places the text just outside the left edge, with its alpha restored because the slide out fades
// it to 0. On a canvas 1920 wide, a text 600 wide goes to x = -300 - 960 = -1260, so its right
// edge meets the canvas edge if it is centred on its position.
void GameScreen::ResetTextToLeft(engine::RectTransform& transform) {
    if (auto* text = transform.GetComponent<engine::TextGraphic>()) text->color.a = 255;
    transform.SetLocalPosition({-0.5f * transform.Size().x - 0.5f * CanvasWidth(), 0});
}

float GameScreen::CanvasWidth() const {
    const UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene());
    if (ui && ui->CanvasRect) return ui->CanvasRect->Size().x;
    return FinishTextTransform->ParentRect().Size().x;
}

// Slides the text to the centre, holds it and slides it out to the right, one second each, so
// `endAction` runs after three. The first move starts from where the text stands, so
// ResetTextToLeft must have run before.
void GameScreen::AnimateToCenterWithCallback(engine::RectTransform& transform, Callback endAction) {
    const float outside = 0.5f * CanvasWidth() + 0.5f * transform.Size().x;
    engine::Tweens tweens = engine::Tweens::Of(*GetScene());
    engine::Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.MoveAnchored(transform, {0, 0}, FINISH_STEP_SECONDS))
        .AppendInterval(FINISH_STEP_SECONDS)
        .Append(tweens.MoveAnchored(transform, {outside, 0}, FINISH_STEP_SECONDS));
    // Joined to the slide out, not appended, so the text fades while it leaves and the sequence
    // gets no longer.
    if (auto* text = transform.GetComponent<engine::TextGraphic>()) sequence.Join(tweens.Fade(*text, 0, FINISH_STEP_SECONDS));
    // The callback is moved into the sequence because the parameter is gone by the time it runs.
    sequence.AppendCallback([endAction = std::move(endAction)] {
        if (endAction) endAction();
    });
}

void GameScreen::AnimatePreGameLayoutWithCallback(Callback callback) {
    Show(PreLevelLayout, true);
    // The level about to be played, by its place in the catalogue.
    const int level = GameManager::LevelToPlay(*GetScene());
    PreLevelText->text = engine::Strings::Of(GetScene()->Context()).Text(PRE_LEVEL_TITLE) + std::to_string(level + 1);
    const LevelsManager* levels = LevelsManager::Instance(GetScene());
    PreLevelNameText->text = levels ? levels->LevelName(level) : std::string();
    const LevelsSettingsDef* settings = levels ? levels->LevelsSettingsDef : nullptr;
    if (settings && !settings->PreLevelSpriteIcon.empty()) {
        // The last icon of the list is never drawn; a list of one shows that one.
        const int count = static_cast<int>(settings->PreLevelSpriteIcon.size());
        const int index = GetScene()->GetRandom().RangeInt(0, count - 1);
        try {
            const engine::Sprite* icon = &engine::SpriteLibrary::Get(GetScene()->Context(),
                                                                     settings->PreLevelSpriteIcon[static_cast<size_t>(index)]);
            // The list names the meadow drawings; each theme shows them in its own palette.
            const ThemeManager* themes = ThemeManager::Instance(GetScene());
            const ThemeDef* theme = themes ? themes->GetCurrentTheme() : nullptr;
            PreLevelIconImage->sprite = theme ? PaletteThemeSetter::InThemePalette(icon, theme->ThemeId) : icon;
        } catch (const engine::ContentError& e) {
            engine::Log::Error(std::string("[GameScreen] pre-level icon: ") + e.what());
        }
    }
    engine::Tweens tweens = engine::Tweens::Of(*GetScene());
    tweens.NewSequence().AppendInterval(PRE_LEVEL_SECONDS).AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// When one level follows another, this is where the title and finish panels go away and the finish
// text returns to the left.
void GameScreen::OnGameStarted(const StartGameData&) {
    ResetScreen();
    Show(GameLayout, true);
}

void GameScreen::OnGameRestarted() {
    ResetScreen();
    Show(GameLayout, true);
}

// Told before the finish is played: the banner carries the time, and marks a new best.
void GameScreen::OnLevelFinishSaved(const LevelFinish& finish) {
    Show(FinishTime, finish.seconds.has_value());
    Show(FinishBestMark, finish.newBest);
    if (finish.seconds) {
        engine::Strings& strings = engine::Strings::Of(GetScene()->Context());
        FinishTimeText->text = strings.Text(finish.newBest ? FINISH_NEW_BEST : FINISH_TIME) + SecondsText(strings, *finish.seconds);
    }
}

// A finish while the screen is closed (the player left during the moment after the last
// character went in) plays no finish, so no level is started behind the menu.
void GameScreen::OnGameFinished() {
    _levelFinished = true;
    if (!IsScreenOpened()) return;
    Show(GameLayout, false);
    Show(FinishLayout, true);
    engine::PlaySound(*this, FinishSound);
    AnimateToCenterWithCallback(*FinishTextTransform, [this] {
        if (AdManager* ads = AdManager::Instance(GetScene())) ads->ShowInterstitialOnFinish();
        GameScreenEvents::ResetGameEvent.Raise();
        AnimatePreGameLayoutWithCallback([] { GameScreenEvents::StartNextLevelEvent.Raise(); });
    });
}

void GameScreen::OnGameExit() { Exit(); }

void GameScreen::OnPauseButtonClick() {
    if (AdManager* ads = AdManager::Instance(GetScene())) ads->ShowInterstitialOnPause();
    engine::PlaySound(*this, PauseSound);
    Show(PauseLayout, true);
    Show(GameLayout, false);
    SetWorldPaused(true);
}

void GameScreen::OnResumeButtonClick() {
    if (AdManager* ads = AdManager::Instance(GetScene())) ads->ShowInterstitialOnPause();
    engine::PlaySound(*this, ResumeSound);
    Show(PauseLayout, false);
    Show(GameLayout, true);
    SetWorldPaused(false);
}

// The restarted level plays at once: the pause panel goes and the world runs again.
void GameScreen::OnRestartButtonClick() {
    Show(PauseLayout, false);
    Show(GameLayout, true);
    SetWorldPaused(false);
    GameScreenEvents::RestartGameEvent.Raise();
    if (AdManager* ads = AdManager::Instance(GetScene())) ads->ShowInterstitialOnFinish();
}

void GameScreen::OnExitButtonClick() {
    if (AdManager* ads = AdManager::Instance(GetScene())) ads->ExtraInterstitial();
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Menu, true);
    GameScreenEvents::GameExitEvent.Raise();
}

// A null theme, or one without a UI part, leaves all pictures as they are.
void GameScreen::OnThemeSwitched(const ThemeDef* themeDef) {
    const tagalong::UIThemeDef* ui = themeDef ? themeDef->UIThemeDef : nullptr;
    if (!ui) return;
    SetSprite(PauseButton.Get(), ui->PauseButtonSprite);
    SetSprite(RestartButton.Get(), ui->RestartButtonSprite);
    SetSprite(LeftControlTrigger.Get(), ui->LeftControlButtonSprite);
    SetSprite(RightControlTrigger.Get(), ui->RightControlButtonSprite);
    SetSprite(JumpControlTrigger.Get(), ui->JumpControlButtonSprite);
    SetSprite(SkipButton.Get(), ui->SkipButtonSprite);
}

}  // namespace tagalong
