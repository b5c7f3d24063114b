#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Clock;
class Component;

// Runs timed routines and delayed tasks on the main thread, at the frame loop's stages. It knows
// their owners only by address: whoever destroys an owner stops what it started (StopAllOf).
class Scheduler {
public:
    using Task = std::function<void()>;
    enum class Wait : uint8_t { None, Seconds, EndOfFrame, PhysicsStep };

    explicit Scheduler(Clock& clock);
    ~Scheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOf(const Component& owner);   // its routines and its delayed tasks
    void StopAll();

    // Runs `task` once `milliseconds` have passed, unless `owner`'s tasks are stopped before then.
    void Delay(double milliseconds, Task task, Component* owner = nullptr);
    size_t PendingTaskCount() const { return _tasks.size(); }

    // Frame loop stages.
    void ResumeAfterPhysicsStep();
    void ResumeTimedAndTasks();
    void ResumeEndOfFrame();

    // Called by the awaitables.
    void Park(RoutineHandle handle, Wait wait, double seconds);

private:
    struct Entry {
        Routine::Handle coroutine;
        const Component* owner = nullptr;
        uint32_t generation = 1;
        Wait wait = Wait::None;
        double due = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct PendingTask {
        double due;
        uint64_t sequence;
        Task task;
        const Component* owner;
        bool stopped;   // its owner was destroyed while it was already due this frame
    };

    Entry* Find(RoutineHandle handle);
    const Entry* Find(RoutineHandle handle) const;
    void Resume(RoutineHandle handle);
    void Release(uint32_t slot);
    void ResumeWaiters(std::vector<RoutineHandle>& waiters, Wait wait);

    Clock& _clock;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _freeSlots;
    std::vector<RoutineHandle> _physicsWaiters, _endOfFrameWaiters, _timedWaiters, _scratch;
    std::vector<PendingTask> _tasks;
    std::vector<PendingTask> _dueTasks;
    uint64_t _taskSequence = 0;
};

}  // namespace engine
