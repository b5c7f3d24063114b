#include "engine/tween/Tweens.h"

#include "engine/gui/Graphic.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The result keeps a bare pointer to the system and does not own it, so it must not be used after
// that system is gone.
Tweens Tweens::Of(Scene& scene) {
    TweenSystem* system = scene.GetSystem<TweenSystem>();
    return Tweens(system ? *system : scene.AddSystem<TweenSystem>());
}

Tween Tweens::Move(SceneObject& object, Vec3 position, double seconds) {
    return {_system, _system->Create(TweenProperty::Position, &object, nullptr, position, seconds)};
}

Tween Tweens::MoveLocal(SceneObject& object, Vec3 position, double seconds) {
    return {_system, _system->Create(TweenProperty::LocalPosition, &object, nullptr, position, seconds)};
}

Tween Tweens::MoveY(SceneObject& object, float localY, double seconds) {
    // Single values travel in x, even a height: localY 3 is passed as {3, 0, 0}.
    return {_system, _system->Create(TweenProperty::LocalY, &object, nullptr, {localY, 0, 0}, seconds)};
}

Tween Tweens::Rotate(SceneObject& object, float degrees, double seconds) {
    return {_system, _system->Create(TweenProperty::LocalRotation, &object, nullptr, {degrees, 0, 0}, seconds)};
}

Tween Tweens::MoveAnchored(RectTransform& rect, Vec2 anchoredPosition, double seconds) {
    // Converting &rect to Component* needs the full RectTransform definition, hence its include
    // above.
    return {_system, _system->Create(TweenProperty::AnchoredPosition, nullptr, &rect, Vec3(anchoredPosition), seconds)};
}

Tween Tweens::Fade(Graphic& graphic, float alpha, double seconds) {
    return {_system, _system->Create(TweenProperty::GraphicAlpha, nullptr, &graphic, {alpha, 0, 0}, seconds)};
}

Tween Tweens::Fade(SpriteRenderer& sprite, float alpha, double seconds) {
    return {_system, _system->Create(TweenProperty::SpriteAlpha, nullptr, &sprite, {alpha, 0, 0}, seconds)};
}

Tween Tweens::Fill(Image& image, float fillAmount, double seconds) {
    return {_system, _system->Create(TweenProperty::FillAmount, nullptr, &image, {fillAmount, 0, 0}, seconds)};
}

Sequence Tweens::NewSequence() { return {_system, _system->CreateSequence()}; }

int Tweens::Kill(const SceneObject& target) { return _system->KillTweensOf(target); }
int Tweens::Kill(const Component& target) { return _system->KillTweensOf(target); }
void Tweens::Kill(TweenHandle tween) { _system->Kill(tween); }
bool Tweens::IsActive(TweenHandle tween) const { return _system->IsActive(tween); }
bool Tweens::IsPlaying(TweenHandle tween) const { return _system->IsPlaying(tween); }

void Tweens::SetDefaultUpdate(TweenUpdate update, bool ignoreTimeScale) {
    _system->SetDefaultUpdate({update, ignoreTimeScale});
}
UpdateMode Tweens::DefaultUpdate() const { return _system->DefaultUpdate(); }
void Tweens::SetTimeScale(float scale) { _system->SetTimeScale(scale); }

}  // namespace engine
