#pragma once
#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UpdateMode.h"

namespace engine {

class Component;
class Graphic;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class SpriteRenderer;
class TweenSystem;

// Where tweens are made:
//   Tweens::Of(scene).MoveY(platform, 3.f, 1.5).SetEase(Ease::Linear).OnComplete([&] { ... });
// Each builder starts a tween from the target's value at the tween's first tick (after its delay)
// to the given value over `seconds`, eased out unless told otherwise, in the scene's default
// update mode unless told otherwise. An object with a Rigidbody2D is moved by its body
// (MovePosition) instead of by writing its transform.
class Tweens {
public:
    // The scene's tween system, added to the scene on first use.
    static Tweens Of(Scene& scene);
    explicit Tweens(TweenSystem& system) : _system(&system) {}

    Tween Move(SceneObject& object, Vec3 position, double seconds);        // world position
    Tween MoveLocal(SceneObject& object, Vec3 position, double seconds);   // relative to the parent
    Tween MoveY(SceneObject& object, float localY, double seconds);        // local height; x and z stay
    // Local rotation in degrees, turning the short way (never more than half a turn).
    Tween Rotate(SceneObject& object, float degrees, double seconds);
    Tween MoveAnchored(RectTransform& rect, Vec2 anchoredPosition, double seconds);
    Tween Fade(Graphic& graphic, float alpha, double seconds);            // alpha 0 to 1
    Tween Fade(SpriteRenderer& sprite, float alpha, double seconds);
    Tween Fill(Image& image, float fillAmount, double seconds);
    Sequence NewSequence();

    int Kill(const SceneObject& target);   // its tweens and its components' tweens; how many
    int Kill(const Component& target);
    void Kill(TweenHandle tween);
    bool IsActive(TweenHandle tween) const;
    bool IsPlaying(TweenHandle tween) const;

    // The scene's: the update mode of tweens created from now on without one of their own, and
    // the time scale of tweens that do not ignore it (nothing in the game changes it).
    void SetDefaultUpdate(TweenUpdate update, bool ignoreTimeScale = false);
    UpdateMode DefaultUpdate() const;
    void SetTimeScale(float scale);

private:
    TweenSystem* _system;
};

}  // namespace engine
