#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/UpdateMode.h"

namespace engine {

class Component;
class Rigidbody2D;
class SceneObject;

// What a tween changes. Sequences and their callback and interval slots change nothing themselves.
enum class TweenProperty : uint8_t {
    None,
    Sequence,
    Position,           // world position of an object
    LocalPosition,      // position relative to the parent
    LocalY,             // the local height alone
    LocalRotation,      // degrees, the short way round
    AnchoredPosition,   // a RectTransform's
    GraphicAlpha,       // a gui Graphic's colour alpha
    SpriteAlpha,        // a SpriteRenderer's colour alpha
    FillAmount,         // an Image's
};

// The pool of running tweens and sequences of one scene, advanced by the frame loop: tweens on
// physics steps before the world step, frame tweens after the frame callbacks. A tween reads its
// start value when it begins (after its delay, or when its slot of a sequence comes), so a step
// of a sequence starts where the previous one ended. Targets are held by reference: a tween whose
// target is destroyed stops quietly, without its completion callback. Callbacks belong to no
// component unless linked to one, so they run even after the screen that started them has closed.
// Slots are reused and ended tweens released between ticks; ticking allocates nothing.
// The builders in Tweens.h are the intended way in.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The update mode of every tween of this scene created without one of its own, and the time
    // scale of tweens that do not ignore it. A tween keeps the default it was created with.
    void SetDefaultUpdate(UpdateMode mode) { _defaultUpdate = mode; }
    UpdateMode DefaultUpdate() const { return _defaultUpdate; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    float TimeScale() const { return _timeScale; }

    // A tween of `property` of `object` (position kinds) or `component` towards `to` (the x of `to`
    // for single values), over `seconds`.
    TweenHandle Create(TweenProperty property, SceneObject* object, Component* component, Vec3 to, double seconds);
    TweenHandle CreateSequence();

    void SetEase(TweenHandle tween, Ease ease);
    void SetDelay(TweenHandle tween, double seconds);
    void SetUpdate(TweenHandle tween, UpdateMode mode);
    void SetOnComplete(TweenHandle tween, std::function<void()> callback);
    void LinkTo(TweenHandle tween, Component& owner);   // ends quietly with `owner`

    // Building a sequence, before it starts. A child is a tween not yet started and in no other
    // sequence; its own delay is part of its slot, its own update mode is replaced by the sequence's.
    void Append(TweenHandle sequence, TweenHandle child);
    void Join(TweenHandle sequence, TweenHandle child);   // alongside the last appended or joined
    void Insert(TweenHandle sequence, double at, TweenHandle child);
    void AppendInterval(TweenHandle sequence, double seconds);
    void AppendCallback(TweenHandle sequence, std::function<void()> callback);

    void Kill(TweenHandle tween);                 // without its completion callback
    int KillTweensOf(const SceneObject& target);  // tweens of the object and of its components
    int KillTweensOf(const Component& target);
    // Active: created and not yet ended (finished, killed or stopped). Playing: active and past
    // its delay (for a sequence child: its slot has come).
    bool IsActive(TweenHandle tween) const;
    bool IsPlaying(TweenHandle tween) const;
    int ActiveCount() const;

    void BeforeWorldStep(double dt) override;
    void AfterFrameCallbacks(double dt) override;

private:
    struct Slot {
        double at = 0;
        uint32_t child = 0;
    };
    struct Entry {
        uint32_t generation = 1;
        bool live = false;
        bool started = false;
        bool done = false;
        bool killed = false;
        bool hasLink = false;
        TweenProperty property = TweenProperty::None;
        Ease ease = Ease::OutQuad;
        UpdateMode mode;
        uint32_t parent = 0;              // the sequence that drives it, if any
        Ref<SceneObject> object;
        Ref<Component> component;
        Ref<Component> link;
        Ref<Rigidbody2D> body;            // found when a position tween begins
        Vec3 from, to;
        float turn = 0;                   // rotation: the signed short way from start to target
        double duration = 0;
        double delay = 0;
        double elapsed = 0;               // time advanced, delay included
        double length = 0;                // sequence: end of its timeline
        double lastStart = 0;             // sequence: where a Join places its child
        std::vector<Slot> slots;          // sequence: children in order of their start
        std::function<void()> onComplete;
    };

    Entry* Find(TweenHandle handle);
    const Entry* Find(TweenHandle handle) const;
    TweenHandle Allocate(TweenProperty property);
    Entry* Child(Entry* sequence, TweenHandle child);
    void Tick(TweenUpdate update, double dt);
    void AdvanceTo(uint32_t index, double time);
    void AdvanceSequence(uint32_t index, double time);
    bool TargetAlive(const Entry& e) const;
    void Begin(Entry& e);
    void Apply(Entry& e, float k);
    void PlaceObject(Entry& e, Vec3 local, bool isLocal);
    void Complete(uint32_t index);
    void MarkKilled(Entry& e);
    void ReleaseEnded();
    void Release(uint32_t index);

    UpdateMode _defaultUpdate{};
    float _timeScale = 1;
    std::vector<std::unique_ptr<Entry>> _entries;   // by index; stable addresses while callbacks add more
    std::vector<uint32_t> _free;
    bool _ticking = false;
};

}  // namespace engine
