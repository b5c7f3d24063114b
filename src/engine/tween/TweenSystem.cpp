/*
 * Animates properties of scene objects and components from pooled entries addressed by index and
 * generation. Tick adds time to the top-level tweens of its update mode and calls AdvanceTo, which
 * checks the target, waits out the delay, reads the start value once in Begin and writes the
 * current one in Apply. A sequence is an entry of its own that feeds its children their local
 * time, so Tick skips them. Ending a tween marks it done or killed; slots are released after the
 * tick, because callbacks may kill or create tweens while the loop runs.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Graphic.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Time is summed step by step; a tween of 0.2 s on 0.02 s steps ends on the tenth, not an eleventh.
constexpr double EPSILON = 1e-9;

float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }

// The signed turn from `from` to `to` of at most half a circle: 350 to 10 is +20.
float ShortTurn(float from, float to) {
    // For 350 to 10, fmod leaves -340 and adding 360 gives +20; exactly half a circle comes out as
    // +180.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    else if (d <= -180) d += 360;
    return d;
}

// Clamped first, so an out-of-range target cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t ToAlphaByte(float alpha) { return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255)); }

// Destruction is requested at once and completed at the end of the frame; a tween stops at the request.
bool Gone(const Component* c) { return !c || c->IsDestroyed() || c->Owner().IsDestroyed(); }

// These tweens work on a scene object, the other animated ones on a component, so target checks
// and start values branch on this.
bool IsObjectProperty(TweenProperty p) {
    return p == TweenProperty::Position || p == TweenProperty::LocalPosition || p == TweenProperty::LocalY ||
           p == TweenProperty::LocalRotation;
}

}  // namespace

TweenSystem::TweenSystem() {
    _entries.reserve(64);
    _entries.push_back(nullptr);   // index 0 is never a tween
    _free.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenSystem::Entry* TweenSystem::Find(TweenHandle h) {
    if (h.index == 0 || h.index >= _entries.size()) return nullptr;
    Entry* e = _entries[h.index].get();
    return e->live && e->generation == h.generation ? e : nullptr;
}

const TweenSystem::Entry* TweenSystem::Find(TweenHandle h) const { return const_cast<TweenSystem*>(this)->Find(h); }

TweenHandle TweenSystem::Allocate(TweenProperty property) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.push_back(std::make_unique<Entry>());
        _free.reserve(_entries.size());   // releasing never has to grow the free list
    }
    Entry& e = *_entries[index];
    // The generation outlives the reset below; starting it over would let an old handle match the
    // new tween.
    const uint32_t generation = e.generation;
    std::vector<Slot> slots = std::move(e.slots);   // keep the capacity for the next sequence
    slots.clear();
    e = Entry{};
    e.generation = generation;
    e.slots = std::move(slots);
    e.live = true;
    e.property = property;
    e.mode = _defaultUpdate;
    return {index, generation};
}

TweenHandle TweenSystem::Create(TweenProperty property, SceneObject* object, Component* component, Vec3 to,
                                double seconds) {
    const TweenHandle h = Allocate(property);
    Entry& e = *_entries[h.index];
    e.object = object;
    e.component = component;
    e.to = to;
    // A negative time counts as zero, which makes the tween finish on its first advance past the
    // delay.
    e.duration = std::max(0.0, seconds);
    return h;
}

TweenHandle TweenSystem::CreateSequence() { return Allocate(TweenProperty::Sequence); }

void TweenSystem::SetEase(TweenHandle tween, Ease ease) {
    if (Entry* e = Find(tween)) e->ease = ease;
}

void TweenSystem::SetDelay(TweenHandle tween, double seconds) {
    if (Entry* e = Find(tween)) e->delay = std::max(0.0, seconds);
}

void TweenSystem::SetUpdate(TweenHandle tween, UpdateMode mode) {
    if (Entry* e = Find(tween)) e->mode = mode;
}

void TweenSystem::SetOnComplete(TweenHandle tween, std::function<void()> callback) {
    if (Entry* e = Find(tween)) e->onComplete = std::move(callback);
}

void TweenSystem::LinkTo(TweenHandle tween, Component& owner) {
    if (Entry* e = Find(tween)) {
        e->link = &owner;
        // Gone treats a null link as gone, so this flag is what keeps an unlinked tween alive.
        e->hasLink = true;
    }
}

// Gives null unless the child can still be added: neither it nor the sequence may have begun, it
// must have no parent yet, and any elapsed time, even within its delay, rules it out.
TweenSystem::Entry* TweenSystem::Child(Entry* sequence, TweenHandle child) {
    Entry* c = Find(child);
    if (!sequence || sequence->property != TweenProperty::Sequence || sequence->started) return nullptr;
    if (!c || c == sequence || c->parent != 0 || c->started || c->elapsed > 0) return nullptr;
    return c;
}

void TweenSystem::Insert(TweenHandle sequence, double at, TweenHandle child) {
    Entry* s = Find(sequence);
    Entry* c = Child(s, child);
    if (!c) return;
    at = std::max(0.0, at);
    c->parent = sequence.index;
    // Slots stay in order of their start; among equal starts, in the order they were added.
    auto it = std::upper_bound(s->slots.begin(), s->slots.end(), at,
                               [](double t, const Slot& slot) { return t < slot.at; });
    s->slots.insert(it, Slot{at, child.index});
    // Insert sets this too, so a Join after an Insert starts with the inserted tween.
    s->lastStart = at;
    // With length 1, appending a tween with delay 0.5 and duration 1 puts it at 1 and makes the
    // length 2.5.
    s->length = std::max(s->length, at + c->delay + c->duration);
}

void TweenSystem::Append(TweenHandle sequence, TweenHandle child) {
    if (const Entry* s = Find(sequence)) Insert(sequence, s->length, child);
}

void TweenSystem::Join(TweenHandle sequence, TweenHandle child) {
    if (const Entry* s = Find(sequence)) Insert(sequence, s->lastStart, child);
}

// Only the length grows; a later Join still starts with the last entry added, before the interval.
void TweenSystem::AppendInterval(TweenHandle sequence, double seconds) {
    Entry* s = Find(sequence);
    if (s && s->property == TweenProperty::Sequence && !s->started) s->length += std::max(0.0, seconds);
}

// The callback rides on an entry that animates no property: Apply writes nothing for it, and
// completing it in its turn runs the callback.
void TweenSystem::AppendCallback(TweenHandle sequence, std::function<void()> callback) {
    Entry* s = Find(sequence);
    if (!s || s->property != TweenProperty::Sequence || s->started) return;
    const double at = s->length;
    const TweenHandle slot = Allocate(TweenProperty::None);   // may move nothing: entries are stable
    _entries[slot.index]->onComplete = std::move(callback);
    Insert(sequence, at, slot);
}

// A sequence's children go with it when it is released; until then nothing advances them.
void TweenSystem::MarkKilled(Entry& e) {
    // A done tween is not marked, so a completion callback that kills its own tween changes
    // nothing.
    if (!e.done) e.killed = true;
}

void TweenSystem::Kill(TweenHandle tween) {
    if (Entry* e = Find(tween)) MarkKilled(*e);
    // During a tick the release waits, since entries further up the call stack may still be in
    // use.
    if (!_ticking) ReleaseEnded();
}

// Matches tweens of the object itself and of components it owns. Children of sequences count too,
// so this can take out one step while the sequence runs on.
int TweenSystem::KillTweensOf(const SceneObject& target) {
    int killed = 0;
    for (size_t i = 1; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (!e.live || e.done || e.killed) continue;
        const Component* c = e.component.Get();
        if (e.object.Get() == &target || (c && &c->Owner() == &target)) {
            MarkKilled(e);
            ++killed;
        }
    }
    if (!_ticking) ReleaseEnded();
    return killed;
}

int TweenSystem::KillTweensOf(const Component& target) {
    int killed = 0;
    for (size_t i = 1; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (!e.live || e.done || e.killed || e.component.Get() != &target) continue;
        MarkKilled(e);
        ++killed;
    }
    if (!_ticking) ReleaseEnded();
    return killed;
}

bool TweenSystem::IsActive(TweenHandle tween) const {
    const Entry* e = Find(tween);
    return e && !e->done && !e->killed;
}

bool TweenSystem::IsPlaying(TweenHandle tween) const {
    const Entry* e = Find(tween);
    return e && !e->done && !e->killed && e->started;
}

// Children and callback slots are entries too: a sequence of two unfinished tweens counts as
// three.
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (size_t i = 1; i < _entries.size(); ++i)
        if (_entries[i]->live && !_entries[i]->done && !_entries[i]->killed) ++count;
    return count;
}

void TweenSystem::BeforeWorldStep(double dt) { Tick(TweenUpdate::PhysicsStep, dt); }
void TweenSystem::AfterFrameCallbacks(double dt) { Tick(TweenUpdate::Frame, dt); }

void TweenSystem::Tick(TweenUpdate update, double dt) {
    _ticking = true;
    // Tweens created by callbacks during this tick wait for the next one.
    const size_t count = _entries.size();
    for (size_t i = 1; i < count; ++i) {
        Entry& e = *_entries[i];
        if (!e.live || e.done || e.killed || e.parent != 0 || e.mode.update != update) continue;
        // Elapsed time includes the delay. A time scale of 0 freezes the tween unless it ignores
        // scaling.
        e.elapsed += e.mode.ignoreTimeScale ? dt : dt * _timeScale;
        AdvanceTo(static_cast<uint32_t>(i), e.elapsed);
    }
    _ticking = false;
    ReleaseEnded();
}

// A lost target or link ends the tween as killed, so its callback does not run. Sequences and
// callback slots have just the link to check.
bool TweenSystem::TargetAlive(const Entry& e) const {
    if (e.hasLink && Gone(e.link.Get())) return false;
    if (e.property == TweenProperty::None || e.property == TweenProperty::Sequence) return true;
    if (IsObjectProperty(e.property)) {
        const SceneObject* o = e.object.Get();
        return o && !o->IsDestroyed();
    }
    return !Gone(e.component.Get());
}

void TweenSystem::AdvanceTo(uint32_t index, double time) {
    Entry& e = *_entries[index];
    if (e.done || e.killed) return;
    if (!TargetAlive(e)) {
        MarkKilled(e);
        return;
    }
    if (time + EPSILON < e.delay) return;
    const double local = time - e.delay;
    if (e.property == TweenProperty::Sequence) {
        AdvanceSequence(index, local);
        return;
    }
    if (!e.started) Begin(e);
    // A zero duration counts as finished here, so the division below is never reached with 0.
    const bool finished = local + EPSILON >= e.duration;
    Apply(e, finished ? 1.f : Evaluate(e.ease, static_cast<float>(local / e.duration)));
    if (finished) Complete(index);
}

void TweenSystem::AdvanceSequence(uint32_t index, double time) {
    Entry& s = *_entries[index];
    s.started = true;
    // In order of start, so that a step ending at the moment the next begins hands over its value.
    bool pending = false;
    for (size_t k = 0; k < s.slots.size(); ++k) {
        const Slot slot = s.slots[k];
        // The child gets the time since its own start, so nothing is lost when a step overshoots:
        // at 1.3, a slot starting at 1 is advanced to 0.3.
        if (time + EPSILON >= slot.at) AdvanceTo(slot.child, time - slot.at);
        if (s.killed) return;   // a callback killed the sequence
        const Entry& child = *_entries[slot.child];
        if (!child.done && !child.killed) pending = true;
    }
    // The length matters as well as the children: a 1 s tween followed by a 1 s interval ends at
    // 2.
    if (!pending && time + EPSILON >= s.length) Complete(index);
}

// Runs at the first advance past the delay, so the start is the value of that moment, not of
// creation. Single numbers are kept in from.x.
void TweenSystem::Begin(Entry& e) {
    e.started = true;
    if (IsObjectProperty(e.property)) {
        SceneObject& o = *e.object;
        // Looked up once per tween; PlaceObject falls back to the transform if the body is
        // destroyed or disabled later.
        e.body = o.GetComponent<Rigidbody2D>();
        switch (e.property) {
            case TweenProperty::Position: e.from = o.Position(); break;
            case TweenProperty::LocalPosition: e.from = o.LocalPosition(); break;
            case TweenProperty::LocalY: e.from = {o.LocalPosition().y, 0, 0}; break;
            default:
                e.from = {o.LocalRotation(), 0, 0};
                e.turn = ShortTurn(e.from.x, e.to.x);
                break;
        }
        return;
    }
    if (e.property == TweenProperty::None) return;   // a callback's slot has no value
    Component& c = *e.component;
    switch (e.property) {
        case TweenProperty::AnchoredPosition: e.from = Vec3(static_cast<RectTransform&>(c).anchoredPosition); break;
        case TweenProperty::GraphicAlpha: e.from = {static_cast<Graphic&>(c).color.a / 255.f, 0, 0}; break;
        case TweenProperty::SpriteAlpha: e.from = {static_cast<SpriteRenderer&>(c).color.a / 255.f, 0, 0}; break;
        case TweenProperty::FillAmount: e.from = {static_cast<Image&>(c).fillAmount, 0, 0}; break;
        default: break;
    }
}

void TweenSystem::PlaceObject(Entry& e, Vec3 value, bool isLocal) {
    SceneObject& o = *e.object;
    Rigidbody2D* body = e.body.Get();
    if (Gone(body) || !body->IsActiveAndEnabled()) {
        if (isLocal) o.SetLocalPosition(value);
        else o.SetPosition(value);
        return;
    }
    // A body is moved by the physics step, by velocity, so that it pushes and carries what it meets;
    // only the depth, which the physics does not know, is written here.
    const Vec3 world = isLocal && o.Parent() ? o.Parent()->TransformPoint(value) : value;
    if (const Vec3 now = o.Position(); now.z != world.z) o.SetPosition({now.x, now.y, world.z});
    body->MovePosition(world.xy());
}

void TweenSystem::Apply(Entry& e, float k) {
    switch (e.property) {
        case TweenProperty::Position: PlaceObject(e, Lerp(e.from, e.to, k), false); break;
        case TweenProperty::LocalPosition: PlaceObject(e, Lerp(e.from, e.to, k), true); break;
        case TweenProperty::LocalY: {
            // The other two axes are read afresh, so something else can move them while this tween
            // runs.
            const Vec3 local = e.object->LocalPosition();
            PlaceObject(e, {local.x, Lerp(e.from.x, e.to.x, k), local.z}, true);
            break;
        }
        case TweenProperty::LocalRotation:
            // Turning from 350 to 10 passes 360 and would end at 370, so the last step writes the
            // target itself.
            e.object->SetLocalRotation(k >= 1 ? e.to.x : e.from.x + e.turn * k);
            break;
        case TweenProperty::AnchoredPosition:
            static_cast<RectTransform&>(*e.component).anchoredPosition = Lerp(e.from, e.to, k).xy();
            break;
        case TweenProperty::GraphicAlpha:
            static_cast<Graphic&>(*e.component).color.a = ToAlphaByte(Lerp(e.from.x, e.to.x, k));
            break;
        case TweenProperty::SpriteAlpha:
            static_cast<SpriteRenderer&>(*e.component).color.a = ToAlphaByte(Lerp(e.from.x, e.to.x, k));
            break;
        case TweenProperty::FillAmount:
            static_cast<Image&>(*e.component).fillAmount = Lerp(e.from.x, e.to.x, k);
            break;
        default: break;
    }
}

void TweenSystem::Complete(uint32_t index) {
    Entry& e = *_entries[index];
    // Set before the callback, which therefore sees this tween as inactive.
    e.done = true;
    // Moved out first: the callback may start tweens, kill this one or end the scene's screen.
    std::function<void()> callback = std::move(e.onComplete);
    e.onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::ReleaseEnded() {
    for (size_t i = 1; i < _entries.size(); ++i) {
        const Entry& e = *_entries[i];
        // Children are left to their sequence, because its slots refer to them by bare index,
        // without a generation.
        if (e.live && e.parent == 0 && (e.done || e.killed)) Release(static_cast<uint32_t>(i));
    }
}

void TweenSystem::Release(uint32_t index) {
    Entry& e = *_entries[index];
    // Releasing twice would put the slot in the free list twice and give it to two tweens.
    if (!e.live) return;
    e.live = false;
    ++e.generation;
    e.onComplete = nullptr;
    e.object.Reset();
    e.component.Reset();
    e.link.Reset();
    e.body.Reset();
    for (const Slot& slot : e.slots) Release(slot.child);
    e.slots.clear();
    _free.push_back(index);
}

}  // namespace engine
