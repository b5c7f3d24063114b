#include "ui/AppStartScreen.h"

#include "core/AppStartScreenEvents.h"
#include "engine/gui/Image.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"

namespace tagalong {

void AppStartScreen::MakeSceneSettings() {
    GetScene()->GetDisplaySettings().RequestVSyncCount(1);
    engine::Tweens::Of(*GetScene()).SetDefaultUpdate(engine::TweenUpdate::PhysicsStep);
}

// The manager initializes the screen before its object is first active, so the settings are made
// there already; creation repeats them harmlessly.
void AppStartScreen::OnCreate() { MakeSceneSettings(); }

void AppStartScreen::Initialize() {
    MakeSceneSettings();
    Screen::Initialize();
}

void AppStartScreen::Enter() {
    Screen::Enter();
    Loading();
}

// A loading run still waiting when the screen closes (a designer jumped straight into a level) is
// dropped, so it cannot pull the player back to the menu later.
void AppStartScreen::Exit() {
    Screen::Exit();
    if (engine::Scene* scene = GetScene()) scene->GetScheduler().StopAllOf(*this);
}

void AppStartScreen::Loading() {
    FillLoading();
    GetScene()->GetScheduler().Delay(
        LOADING_MS, [] { AppStartScreenEvents::AppLoadingEndedEvent.Raise(); }, this);
}

void AppStartScreen::FillLoading() {
    if (!FillImage) {
        engine::Log::Error("[AppStartScreen] '" + Owner().Name() + "' has no FillImage to fill");
        return;
    }
    _fill.Kill();
    engine::Tweens tweens = engine::Tweens::Of(*GetScene());
    _fill = tweens.NewSequence()
                .Append(tweens.Fill(*FillImage, 0.25f, 0.2))
                .Append(tweens.Fill(*FillImage, 0.75f, 0.8))
                .Append(tweens.Fill(*FillImage, 1.f, 0.25));
}

void AppStartScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    fields.Read("FillImage", FillImage);
    if (!FillImage) fields.Fail("FillImage", "the start screen needs the image of its loading bar");
}

}  // namespace tagalong
