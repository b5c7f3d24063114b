#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Converts interleaved PCM of the given SDL audio format, channel count and rate to the mixer's
// format (AudioFormat), appending to `out`. Throws AudioFileError when SDL refuses the conversion.
void ConvertToMixerFormat(const void* data, int bytes, uint16_t sdlFormat, int channels, int rate,
                          std::vector<int16_t>& out);

}  // namespace engine
