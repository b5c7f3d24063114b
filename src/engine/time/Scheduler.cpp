#include "engine/time/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

uint32_t SlotOf(RoutineHandle h) { return static_cast<uint32_t>(h.id >> 32) - 1; }
uint32_t GenerationOf(RoutineHandle h) { return static_cast<uint32_t>(h.id); }
// Storing slot + 1 keeps the id from being 0: slot 0 with generation 1 gives 4294967297.
RoutineHandle MakeHandle(uint32_t slot, uint32_t generation) {
    return RoutineHandle{(static_cast<uint64_t>(slot + 1) << 32) | generation};
}

}  // namespace

// Start sets the promise's scheduler and handle before the first resume, so both are there at the
// first co_await.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->Park(h.promise().handle, Scheduler::Wait::Seconds, seconds);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->Park(h.promise().handle, Scheduler::Wait::EndOfFrame, 0);
}
void WaitPhysicsStep::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->Park(h.promise().handle, Scheduler::Wait::PhysicsStep, 0);
}

Scheduler::Scheduler(Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
        _freeSlots.reserve(_entries.capacity());   // a routine's end never grows it
    }
    Entry& e = _entries[slot];
    e.coroutine = coroutine;
    e.owner = owner;
    e.wait = Wait::None;
    e.live = true;
    e.running = false;
    e.stopRequested = false;
    RoutineHandle handle = MakeHandle(slot, e.generation);
    coroutine.promise().scheduler = this;
    coroutine.promise().handle = handle;
    // The first pass may finish the routine, so the returned handle can already be stale. The
    // reference e must not be used past here, as the routine may start others and move the
    // entries.
    Resume(handle);
    return handle;
}

Scheduler::Entry* Scheduler::Find(RoutineHandle handle) {
    if (!handle) return nullptr;
    uint32_t slot = SlotOf(handle);
    if (slot >= _entries.size()) return nullptr;
    Entry& e = _entries[slot];
    return e.live && e.generation == GenerationOf(handle) ? &e : nullptr;
}

const Scheduler::Entry* Scheduler::Find(RoutineHandle handle) const {
    return const_cast<Scheduler*>(this)->Find(handle);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    return e && !e->stopRequested;
}

void Scheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;   // a routine stopping itself ends when it next suspends
        return;
    }
    Release(SlotOf(handle));
}

void Scheduler::Release(uint32_t slot) {
    Entry& e = _entries[slot];
    // The entry is cleared and its generation raised before the frame is destroyed, because
    // destructors of the routine's locals may call back into the scheduler.
    Routine::Handle coroutine = e.coroutine;
    e.coroutine = {};
    e.live = false;
    e.owner = nullptr;
    e.wait = Wait::None;
    ++e.generation;
    _freeSlots.push_back(slot);
    if (coroutine) coroutine.destroy();
}

void Scheduler::StopAllOf(const Component& owner) {
    for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
        Entry& e = _entries[slot];
        if (!e.live || e.owner != &owner) continue;
        if (e.running) e.stopRequested = true;
        else Release(slot);
    }
    std::erase_if(_tasks, [&owner](const PendingTask& t) { return t.owner == &owner; });
    // A due task may call this while that list is being run, so its entries are flagged rather
    // than erased.
    for (auto& t : _dueTasks)
        if (t.owner == &owner) t.stopped = true;
}

void Scheduler::StopAll() {
    for (uint32_t slot = 0; slot < _entries.size(); ++slot)
        if (_entries[slot].live && !_entries[slot].running) Release(slot);
    _tasks.clear();
}

void Scheduler::Park(RoutineHandle handle, Wait wait, double seconds) {
    Entry* e = Find(handle);
    if (!e) return;
    e->wait = wait;
    switch (wait) {
        case Wait::Seconds:
            e->due = _clock.Now() + seconds;
            _timedWaiters.push_back(handle);
            break;
        case Wait::EndOfFrame: _endOfFrameWaiters.push_back(handle); break;
        case Wait::PhysicsStep: _physicsWaiters.push_back(handle); break;
        case Wait::None: break;
    }
}

void Scheduler::Resume(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (!e) return;
    e->wait = Wait::None;
    e->running = true;
    Routine::Handle coroutine = e->coroutine;
    coroutine.resume();
    e = Find(handle);   // the entry vector may have grown while the routine ran
    e->running = false;
    // A failed routine is logged and released here, so its exception does not reach the stage loop
    // and the other waiters still run.
    if (coroutine.promise().exception) {
        try {
            std::rethrow_exception(coroutine.promise().exception);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("Routine failed");
        }
        Release(SlotOf(handle));
        return;
    }
    if (coroutine.done() || e->stopRequested) Release(SlotOf(handle));
}

void Scheduler::ResumeWaiters(std::vector<RoutineHandle>& waiters, Wait wait) {
    // Routines parked while these run wait for the next stage of this kind.
    _scratch.clear();
    _scratch.swap(waiters);
    for (RoutineHandle h : _scratch) {
        Entry* e = Find(h);
        // An earlier routine in the list may have stopped this one, so the handle is looked up
        // just before resuming.
        if (e && e->wait == wait) Resume(h);
    }
    _scratch.clear();
}

void Scheduler::ResumeAfterPhysicsStep() { ResumeWaiters(_physicsWaiters, Wait::PhysicsStep); }

void Scheduler::ResumeEndOfFrame() { ResumeWaiters(_endOfFrameWaiters, Wait::EndOfFrame); }

void Scheduler::ResumeTimedAndTasks() {
    const double now = _clock.Now();
    _scratch.clear();
    _scratch.swap(_timedWaiters);
    for (RoutineHandle h : _scratch) {
        Entry* e = Find(h);
        if (!e || e->wait != Wait::Seconds) continue;
        // The tolerance absorbs rounding: a 0.2 s wait begun at 0.1 is due at 0.30000000000000004,
        // which frame 18 of the virtual clock, at 0.3, would otherwise miss.
        if (e->due <= now + 1e-9) Resume(h);
        else _timedWaiters.push_back(h);
    }
    _scratch.clear();

    if (_tasks.empty()) return;
    // Split in place and sort by (due, sequence), a total order: the stable algorithms would
    // allocate a buffer every frame that has pending tasks.
    _dueTasks.clear();
    // Tasks still to come are packed to the front: with dues 1, 5, 2 at time 3, the 5 moves to
    // index 0 and the others go to _dueTasks.
    size_t kept = 0;
    for (size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i].due > now + 1e-9) {
            if (kept != i) _tasks[kept] = std::move(_tasks[i]);
            ++kept;
        } else {
            _dueTasks.push_back(std::move(_tasks[i]));
        }
    }
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(kept), _tasks.end());
    std::sort(_dueTasks.begin(), _dueTasks.end(), [](const PendingTask& a, const PendingTask& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    for (auto& t : _dueTasks)
        if (!t.stopped) t.task();
    _dueTasks.clear();
}

// A task queued by a running task goes to _tasks, so even with a zero delay it runs at the next
// timed stage at the earliest.
void Scheduler::Delay(double milliseconds, Task task, Component* owner) {
    _tasks.push_back({_clock.Now() + milliseconds / 1000.0, _taskSequence++, std::move(task), owner, false});
}

}  // namespace engine
