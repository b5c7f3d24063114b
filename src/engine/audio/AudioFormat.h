#pragma once
#include <cstdint>

namespace engine {

// Every clip is decoded into the one format the mixer is opened in, so that playing a sound never
// converts or allocates: 16-bit stereo at 44.1 kHz, native byte order.
struct AudioFormat {
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int BYTES_PER_FRAME = CHANNELS * static_cast<int>(sizeof(int16_t));
};

}  // namespace engine
