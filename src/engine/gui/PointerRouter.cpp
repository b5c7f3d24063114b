#include "engine/gui/PointerRouter.h"

#include "engine/gui/CanvasList.h"
#include "engine/gui/IPointerHandler.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

enum class Notice { Down, Up, Enter, Exit, Click, Drag };

// Calls every enabled pointer handler on the object. Notices that let go of a control (up, exit)
// still reach an object that was just hidden, so that it never stays held.
void Notify(SceneObject* object, Notice notice, const PointerEvent& e) {
    if (!object || object->IsDestroyed()) return;
    const bool lettingGo = notice == Notice::Up || notice == Notice::Exit;
    if (!lettingGo && !object->ActiveInHierarchy()) return;
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (!handler || !c->Enabled() || c->IsDestroyed()) continue;
        switch (notice) {
            case Notice::Down: handler->OnPointerDown(e); break;
            case Notice::Up: handler->OnPointerUp(e); break;
            case Notice::Enter: handler->OnPointerEnter(e); break;
            case Notice::Exit: handler->OnPointerExit(e); break;
            case Notice::Click: handler->OnPointerClick(e); break;
            case Notice::Drag: handler->OnPointerDrag(e); break;
        }
    }
}

bool IsShown(const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace

PointerRouter::PointerRouter(const CanvasList& canvases) : _canvases(canvases) { _queue.reserve(64); }

// Ids are not checked here; Apply drops an action whose id is out of range.
void PointerRouter::Press(int pointerId, Vec2 position) { _queue.push_back({ActionKind::Press, pointerId, position}); }
void PointerRouter::Move(int pointerId, Vec2 position) { _queue.push_back({ActionKind::Move, pointerId, position}); }
void PointerRouter::Release(int pointerId, Vec2 position) {
    _queue.push_back({ActionKind::Release, pointerId, position});
}

// Gives null for an id that is neither the mouse (-1) nor 0 to 15, so callers must test the
// result.
PointerRouter::Pointer* PointerRouter::Find(int pointerId) {
    if (pointerId == PointerEvent::MOUSE_ID) return &_mouse;
    if (pointerId < 0 || pointerId >= MAX_FINGERS) return nullptr;
    return &_fingers[static_cast<size_t>(pointerId)];
}

const PointerRouter::Pointer* PointerRouter::Find(int pointerId) const {
    return const_cast<PointerRouter*>(this)->Find(pointerId);
}

bool PointerRouter::IsPressed(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->live && p->pressed;
}

SceneObject* PointerRouter::EnteredBy(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->live ? p->entered.Get() : nullptr;
}

PointerEvent PointerRouter::EventOf(int pointerId, const Pointer& p) const {
    // A finger reports pressed even in the up, click and exit sent after its flag is cleared,
    // while the mouse reports its real button state.
    return {pointerId, p.position, p.pressPosition, p.pressed || pointerId != PointerEvent::MOUSE_ID};
}

void PointerRouter::Dispatch() {
    auto recheck = [this](int id, Pointer& p) {
        if (!p.live) return;
        // Hidden controls go first: this clears entered, so MoveTo does not send a second exit.
        // MoveTo then runs with an unchanged position to find widgets that moved under the
        // pointer.
        LetGoOfHidden(id, p);
        MoveTo(id, p, p.position);
    };
    recheck(PointerEvent::MOUSE_ID, _mouse);
    for (int id = 0; id < MAX_FINGERS; ++id) recheck(id, _fingers[static_cast<size_t>(id)]);
    // Actions that the handlers queue meanwhile wait for the next frame. Each action is copied
    // out first because queueing may move the buffer.
    const size_t count = _queue.size();
    for (size_t i = 0; i < count; ++i) {
        const Action action = _queue[i];
        Apply(action);
    }
    // Removes just the actions applied above. If 3 were queued and a handler added one, that one
    // moves to the front for the next Dispatch.
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void PointerRouter::LetGoOfHidden(int pointerId, Pointer& p) {
    if (p.pressTarget && !IsShown(p.pressTarget)) {
        SceneObject* target = p.pressTarget.Get();
        // Cleared before the notice so that the release is sent once. The pointer stays pressed,
        // and its later Release finds no target and sends neither up nor click.
        p.pressTarget.Reset();
        Notify(target, Notice::Up, EventOf(pointerId, p));
    }
    if (p.entered && !IsShown(p.entered)) {
        SceneObject* target = p.entered.Get();
        p.entered.Reset();
        Notify(target, Notice::Exit, EventOf(pointerId, p));
    }
}

void PointerRouter::MoveTo(int pointerId, Pointer& p, Vec2 position) {
    p.position = position;
    SceneObject* under = _canvases.HandlerAt(position);
    // Moving within one control sends no notice; just the stored position changes.
    if (p.entered == under) return;
    SceneObject* left = p.entered.Get();
    // Stored before the notices, so a handler that asks EnteredBy already sees the new control.
    // pressTarget stays as it was, which lets a slide keep its press.
    p.entered = Ref<SceneObject>(under);
    Notify(left, Notice::Exit, EventOf(pointerId, p));
    Notify(under, Notice::Enter, EventOf(pointerId, p));
}

void PointerRouter::Apply(const Action& action) {
    Pointer* p = Find(action.pointerId);
    if (!p) return;
    const bool finger = action.pointerId != PointerEvent::MOUSE_ID;
    switch (action.kind) {
        case ActionKind::Press: {
            if (p->live && p->pressed) return;   // a second press without a release
            p->live = true;
            MoveTo(action.pointerId, *p, action.position);
            p->pressed = true;
            p->pressPosition = action.position;
            p->pressTarget = p->entered;
            Notify(p->pressTarget.Get(), Notice::Down, EventOf(action.pointerId, *p));
            break;
        }
        case ActionKind::Move: {
            if (!p->live && finger) return;   // a finger exists only while it touches
            p->live = true;
            MoveTo(action.pointerId, *p, action.position);
            if (p->pressed) Notify(p->pressTarget.Get(), Notice::Drag, EventOf(action.pointerId, *p));
            break;
        }
        case ActionKind::Release: {
            if (!p->live || !p->pressed) return;
            MoveTo(action.pointerId, *p, action.position);
            p->pressed = false;
            SceneObject* target = p->pressTarget.Get();
            p->pressTarget.Reset();
            const PointerEvent e = EventOf(action.pointerId, *p);
            Notify(target, Notice::Up, e);
            if (target && p->entered == target) Notify(target, Notice::Click, e);
            if (finger) {
                SceneObject* left = p->entered.Get();
                p->entered.Reset();
                p->live = false;
                Notify(left, Notice::Exit, e);
            }
            break;
        }
    }
}

}  // namespace engine
