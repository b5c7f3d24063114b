#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/gui/PointerRouter.h"
#include "engine/math/Vec.h"

union SDL_Event;

namespace engine {

class Display;

// Feeds a pointer router from SDL's mouse and finger events. It watches SDL's event queue, so it
// sees every pointer event whoever polls the queue; the watch may be called on another thread
// (phones deliver touches on their own thread), so events wait under a lock until Pump takes them
// on the game's thread. Touch-emulated mouse events and mouse-emulated touches are skipped, so
// that a finger is never also the mouse.
class SdlPointerSource {
public:
    explicit SdlPointerSource(PointerRouter& router);
    ~SdlPointerSource();
    SdlPointerSource(const SdlPointerSource&) = delete;
    SdlPointerSource& operator=(const SdlPointerSource&) = delete;

    // Starts watching once SDL's events are up, then hands the events seen since the last call to
    // the router, in pixels of the drawing area: the display's when there is one (it knows about
    // high-density screens and bars), else a drawing area of `screenSize` over the whole window.
    void Pump(Vec2 screenSize, const Display* display);

    // The fingers SDL may report at once, router fingers 0 to MAX_FINGERS - 1; the router's other
    // fingers are left to input scripts.
    static constexpr int MAX_FINGERS = 10;
    static_assert(MAX_FINGERS < PointerRouter::MAX_FINGERS);

    // Told of every action handed to the router, as it is handed (a session recording).
    using Observer = std::function<void(const PointerRouter::Action&)>;
    void SetObserver(Observer observer) { _observer = std::move(observer); }

private:
    enum class Kind : uint8_t { MouseMove, MouseDown, MouseUp, MouseLeft, FingerDown, FingerMove, FingerUp };
    struct Seen {
        Kind kind;
        uint32_t windowId;
        int64_t touchId, fingerId;
        float x, y;   // window coordinates for the mouse, 0 to 1 of the window for fingers
    };
    struct Finger {
        bool used = false;
        int64_t touchId = 0, fingerId = 0;
    };

    static int Watch(void* self, SDL_Event* event);
    void Record(const SDL_Event& event);
    void Deliver(const Seen& seen, Vec2 screenSize, const Display* display);
    static Vec2 ToDrawingArea(const Seen& seen, Vec2 screenSize, const Display* display);
    int FingerSlot(const Seen& seen, bool claim);
    void Hand(PointerRouter::ActionKind kind, int pointerId, Vec2 at);

    PointerRouter& _router;
    bool _watching = false;
    std::mutex _lock;                 // guards _seen
    std::vector<Seen> _seen;
    std::vector<Seen> _taken;         // swapped with _seen each pump
    std::array<Finger, MAX_FINGERS> _fingers;
    Observer _observer;
};

}  // namespace engine
