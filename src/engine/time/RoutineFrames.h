#pragma once
#include <cstddef>

namespace engine {

// Storage for routine frames. A bot starts a climbing routine every few seconds; its frame comes
// back from the frames of routines that have ended instead of from the heap. Frames of one size
// class are recycled for any routine of that class; routines run on the main thread only.
class RoutineFrames {
public:
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse, for the tests.
    static std::size_t Kept();
};

}  // namespace engine
