#pragma once
#include <vector>

#include "engine/physics/TriggerListener.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class SoundClip;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace tagalong {

// The face of a floor button: pressed while at least one character stands in its trigger area,
// raised otherwise. What the button does is the trigger relay's action list beside it.
class ButtonLook : public engine::TriggerListener {
public:
    engine::Ref<engine::SpriteRenderer> Renderer;
    const engine::Sprite* NonPressedSprite = nullptr;
    const engine::Sprite* PressedSprite = nullptr;
    const engine::SoundClip* PressSound = nullptr;     // when the first character steps on
    const engine::SoundClip* ReleaseSound = nullptr;   // when the last one steps off

    bool IsPressed() const { return !_pressing.empty(); }
    void Refresh() { Show(); }   // after the sprites changed (a new theme)
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Show();
    // The characters' colliders in the area; one taken out of the level leaves it too.
    std::vector<engine::Ref<engine::Collider>> _pressing;
};

}  // namespace tagalong
