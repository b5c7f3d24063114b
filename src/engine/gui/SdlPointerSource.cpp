/*
 * Turns SDL events into router actions in two stages. The watch callback reduces each event of
 * interest to a small record and appends it under the lock, without touching the router. Pump then
 * takes the whole batch and, in arrival order, converts each position to drawing area pixels, maps
 * fingers to small slot numbers and hands the action to the router and then to the observer. The
 * finger table and the observer are used only on the Pump side, so the lock need not cover them.
 */
#include "engine/gui/SdlPointerSource.h"

#include <SDL.h>

#include "engine/gui/PointerEvent.h"
#include "engine/gui/PointerRouter.h"
#include "engine/render/Display.h"

namespace engine {

SdlPointerSource::SdlPointerSource(PointerRouter& router) : _router(router) {
    // Both buffers get room because they trade places at each pump; up to 256 events between pumps
    // then need no allocation.
    _seen.reserve(256);
    _taken.reserve(256);
}

SdlPointerSource::~SdlPointerSource() {
    // SDL finds a watch by its callback and pointer together, so both must match those given in
    // Pump. Without this, SDL would go on calling into a destroyed object.
    if (_watching) SDL_DelEventWatch(&SdlPointerSource::Watch, this);
}

int SdlPointerSource::Watch(void* self, SDL_Event* event) {
    static_cast<SdlPointerSource*>(self)->Record(*event);
    return 1;   // a watch's answer is ignored: the event stays in the queue for its poller
}

// May run on whichever thread SDL adds the event from, so it builds the record in a local and
// locks only to append it. Events that do not matter here return before the lock.
void SdlPointerSource::Record(const SDL_Event& e) {
    Seen seen{};
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            seen = {Kind::MouseMove, e.motion.windowID, 0, 0, float(e.motion.x), float(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            seen = {e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, e.button.windowID, 0, 0,
                    float(e.button.x), float(e.button.y)};
            break;
        case SDL_WINDOWEVENT:
            // Of the window events only the mouse leaving counts. It has no position, so the
            // coordinates stay 0 and Deliver does not read them.
            if (e.window.event != SDL_WINDOWEVENT_LEAVE) return;
            seen = {Kind::MouseLeft, e.window.windowID, 0, 0, 0, 0};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            seen = {e.type == SDL_FINGERDOWN   ? Kind::FingerDown
                    : e.type == SDL_FINGERUP ? Kind::FingerUp
                                             : Kind::FingerMove,
                    e.tfinger.windowID, e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y};
            break;
        default:
            return;
    }
    std::lock_guard guard(_lock);
    _seen.push_back(seen);
}

void SdlPointerSource::Pump(Vec2 screenSize, const Display* display) {
    // Checked at each pump until it succeeds, so this object may be created before SDL's events
    // are started. The flag keeps the watch from being added twice.
    if (!_watching && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_AddEventWatch(&SdlPointerSource::Watch, this);
        _watching = true;
    }
    {
        std::lock_guard guard(_lock);
        // The lock is held for the swap alone, so a thread delivering events does not wait while
        // the router's handlers run. The last pump left this buffer empty, so recording goes on
        // into an empty one that keeps its capacity.
        _taken.swap(_seen);
    }
    for (const Seen& seen : _taken) Deliver(seen, screenSize, display);
    _taken.clear();
}

// Gives a finger its slot, which is also its router pointer id. A known touch and finger pair is
// looked up first, so a repeated press keeps its slot. Only a press may claim a free one, the
// lowest; a move or lift of an unknown finger gets -1 and is dropped by Deliver.
int SdlPointerSource::FingerSlot(const Seen& seen, bool claim) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].used && _fingers[i].touchId == seen.touchId && _fingers[i].fingerId == seen.fingerId)
            return static_cast<int>(i);
    if (!claim) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i].used) {
            _fingers[i] = {true, seen.touchId, seen.fingerId};
            return static_cast<int>(i);
        }
    return -1;   // more fingers than a hand needs: the extra ones are ignored
}

// Fingers are first scaled from fractions to window coordinates, so both kinds then share one
// conversion. In a window 800 wide with a drawing area of 1600 and no display, a finger at 0.25 is
// at 200 in the window and ends at 400, as does a mouse at 200.
Vec2 SdlPointerSource::ToDrawingArea(const Seen& seen, Vec2 screenSize, const Display* display) {
    const bool finger = seen.kind == Kind::FingerDown || seen.kind == Kind::FingerMove || seen.kind == Kind::FingerUp;
    int windowW = 0, windowH = 0;
    // An unknown window leaves both sizes at 0, which leads to the fallback below and keeps the
    // last line from dividing by zero.
    if (SDL_Window* window = SDL_GetWindowFromID(seen.windowId)) SDL_GetWindowSize(window, &windowW, &windowH);
    if (windowW <= 0 || windowH <= 0)   // no window: the drawing area is the whole picture
        return finger ? Vec2{seen.x * screenSize.x, seen.y * screenSize.y} : Vec2{seen.x, seen.y};
    const Vec2 windowPoint = finger ? Vec2{seen.x * float(windowW), seen.y * float(windowH)} : Vec2{seen.x, seen.y};
    if (display) return display->ToDrawingArea(windowPoint);
    return {windowPoint.x * screenSize.x / float(windowW), windowPoint.y * screenSize.y / float(windowH)};
}

void SdlPointerSource::Hand(PointerRouter::ActionKind kind, int pointerId, Vec2 at) {
    switch (kind) {
        case PointerRouter::ActionKind::Press: _router.Press(pointerId, at); break;
        case PointerRouter::ActionKind::Move: _router.Move(pointerId, at); break;
        case PointerRouter::ActionKind::Release: _router.Release(pointerId, at); break;
    }
    // Told after the router has acted, with the converted position and slot number rather than
    // SDL's own values.
    if (_observer) _observer({kind, pointerId, at});
}

void SdlPointerSource::Deliver(const Seen& seen, Vec2 screenSize, const Display* display) {
    // Handled before the conversion, so that the outside point is passed on as it is and not
    // scaled.
    if (seen.kind == Kind::MouseLeft) {
        Hand(PointerRouter::ActionKind::Move, PointerEvent::MOUSE_ID, {-1, -1});   // off every widget
        return;
    }
    const Vec2 at = ToDrawingArea(seen, screenSize, display);
    switch (seen.kind) {
        case Kind::MouseMove: Hand(PointerRouter::ActionKind::Move, PointerEvent::MOUSE_ID, at); break;
        case Kind::MouseDown: Hand(PointerRouter::ActionKind::Press, PointerEvent::MOUSE_ID, at); break;
        case Kind::MouseUp: Hand(PointerRouter::ActionKind::Release, PointerEvent::MOUSE_ID, at); break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp: {
            const int slot = FingerSlot(seen, seen.kind == Kind::FingerDown);
            if (slot < 0) return;
            if (seen.kind == Kind::FingerDown) Hand(PointerRouter::ActionKind::Press, slot, at);
            else if (seen.kind == Kind::FingerMove) Hand(PointerRouter::ActionKind::Move, slot, at);
            else {
                Hand(PointerRouter::ActionKind::Release, slot, at);
                // Freed only after the release has been handed on; the next new finger may then
                // get the same id.
                _fingers[static_cast<size_t>(slot)].used = false;
            }
            break;
        }
        case Kind::MouseLeft: break;
    }
}

}  // namespace engine
