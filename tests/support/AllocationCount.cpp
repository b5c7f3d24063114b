// In a file of its own so the compiler never sees new and delete side by side.
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(TAGALONG_SANITIZED)
namespace test_support {
bool CountsAllocations() { return false; }
long AllocationCount() { return 0; }
}  // namespace test_support
#else
namespace {
std::atomic<long> s_allocations{0};
}  // namespace

namespace test_support {
bool CountsAllocations() { return true; }
long AllocationCount() { return s_allocations; }
}  // namespace test_support

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
