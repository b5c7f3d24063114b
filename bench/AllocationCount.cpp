// Counts every allocation of the benchmark process, so a benchmark can show whether its loop
// allocates. In a file of its own so the compiler never sees new and delete side by side.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> s_allocations{0};
}  // namespace

long AllocationCount() { return s_allocations; }

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
