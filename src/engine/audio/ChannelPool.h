#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Which of a fixed set of channels a new sound plays on. A sound already playing on its most
// copies gives way at its oldest copy (a row of bots landing together is one thud, not twelve);
// otherwise a free channel is taken, and when every channel is busy the oldest sound gives way.
class ChannelPool {
public:
    ChannelPool(int channels, int maxCopies);

    // `busy(channel)` says whether a channel still sounds. Allocates nothing.
    template <class Busy>
    int Pick(const void* sound, Busy&& busy) {
        int oldestCopy = -1, copies = 0, oldest = -1, free = -1;
        for (int c = 0; c < Count(); ++c) {
            if (!busy(c)) {
                _voices[c].sound = nullptr;
                if (free < 0) free = c;
                continue;
            }
            if (_voices[c].sound == sound) {
                ++copies;
                if (oldestCopy < 0 || _voices[c].order < _voices[oldestCopy].order) oldestCopy = c;
            }
            if (oldest < 0 || _voices[c].order < _voices[oldest].order) oldest = c;
        }
        if (copies >= _maxCopies) return oldestCopy;
        return free >= 0 ? free : oldest;
    }
    void Started(int channel, const void* sound) { _voices[channel] = {sound, ++_started}; }
    void Stopped(int channel) { _voices[channel].sound = nullptr; }

    int Count() const { return static_cast<int>(_voices.size()); }
    const void* SoundOn(int channel) const { return _voices[channel].sound; }
    int MaxCopies() const { return _maxCopies; }

private:
    struct Voice {
        const void* sound = nullptr;
        uint64_t order = 0;   // when it started: smaller is older
    };
    std::vector<Voice> _voices;
    int _maxCopies;
    uint64_t _started = 0;
};

}  // namespace engine
