#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

namespace engine {

// The one clock every wait reads. Headless runs use the virtual clock, which advances exactly
// 1/60 s per frame, so the same input gives the same run.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;     // seconds since the clock started
    virtual void AdvanceFrame() = 0;    // called once at the start of every frame
};

class VirtualClock final : public Clock {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    double Now() const override { return static_cast<double>(_frames) / FRAMES_PER_SECOND; }
    void AdvanceFrame() override { ++_frames; }
    int64_t Frames() const { return _frames; }

private:
    int64_t _frames = 0;   // time is derived from a count, never accumulated, so it never drifts
};

class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()), _now(0) {}
    double Now() const override { return _now; }
    void AdvanceFrame() override {
        _now = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
    double _now;   // sampled once per frame so that every wait in a frame sees the same time
};

// Replays the frame times of a recorded session, one per frame, so that every wait and physics step
// falls where it fell in the session. After the last recorded frame it stays there.
class RecordedClock final : public Clock {
public:
    explicit RecordedClock(std::vector<double> frameTimes) : _times(std::move(frameTimes)) {}
    double Now() const override { return _next == 0 ? 0 : _times[_next - 1]; }
    void AdvanceFrame() override {
        if (_next < _times.size()) ++_next;
    }
    bool Finished() const { return _next >= _times.size(); }

private:
    std::vector<double> _times;
    size_t _next = 0;   // frames played
};

}  // namespace engine
