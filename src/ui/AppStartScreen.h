#pragma once
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "ui/Screen.h"

namespace engine {
class Image;
}

namespace tagalong {

// The first screen: a loading bar that fills in three steps, and the end of loading announced on
// AppLoadingEndedEvent 2000 ms after the screen opened. Nothing is loaded meanwhile; the bar is timed.
// It also makes two settings for the whole process: vertical sync on every display refresh, and
// tweens that advance with the physics steps unless they say otherwise.
class AppStartScreen : public Screen {
public:
    static constexpr double LOADING_MS = 2000;

    engine::Ref<engine::Image> FillImage;   // the bar; its authored fill amount is where it starts

    void Initialize() override;
    void Enter() override;
    void Exit() override;

    void Loading();
    void FillLoading();

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    // The vertical-sync count and the tweens' default update mode of the scene the screen is in.
    void MakeSceneSettings();

    engine::Sequence _fill;
};

}  // namespace tagalong
