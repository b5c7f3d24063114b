#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// An audio file that cannot be played: not the format it should be, truncated, damaged or too
// large. The message says what, for a person; the reader adds which file and who named it.
class AudioFileError : public std::runtime_error {
public:
    explicit AudioFileError(const std::string& problem) : std::runtime_error(problem) {}
};

}  // namespace engine
