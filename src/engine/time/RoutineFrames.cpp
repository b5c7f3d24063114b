/*
 * Recycles coroutine frames through one linked free list per 64-byte size class: Take pops a block
 * or allocates one rounded up to its class, and Give pushes it back, so both must be told the same
 * size.
 */
#include "engine/time/RoutineFrames.h"

#include <new>

namespace engine {
namespace {
constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASSES = 32;   // frames up to 2 KB are kept; larger ones go back to the heap

// Written over the dead frame's own bytes, so keeping it needs no other storage.
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* _freeFrames[CLASSES] = {};
std::size_t _kept = 0;

// Rounds up: 64 bytes give class 1, 65 give class 2.
std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE; }
}  // namespace

void* RoutineFrames::Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) return ::operator new(size);
    if (FreeFrame* f = _freeFrames[c]) {
        _freeFrames[c] = f->next;
        --_kept;
        return f;
    }
    return ::operator new(c * GRANULE);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = _freeFrames[c];
    _freeFrames[c] = f;
    ++_kept;
}

std::size_t RoutineFrames::Kept() { return _kept; }

}  // namespace engine
