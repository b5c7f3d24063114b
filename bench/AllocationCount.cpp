// Counts every allocation of the benchmark process, so a benchmark can show whether its loop
// allocates: `malloc` and its kin on any thread, interposed here, so what Box2D, SDL and the C++
// library take is counted beside the game's own `operator new` (which calls `malloc`); and once
// asked, what SDL and SDL_mixer take through SDL's allocator, their audio thread's included. A
// sanitizer keeps `malloc` to itself: there only `operator new` is counted. In a file of its own so
// the compiler never sees new and delete side by side.
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> s_allocations{0};
std::atomic<long> s_sdlAllocations{0};
SDL_malloc_func s_sdlMalloc = nullptr;
SDL_calloc_func s_sdlCalloc = nullptr;
SDL_realloc_func s_sdlRealloc = nullptr;
SDL_free_func s_sdlFree = nullptr;

void* SDLCALL CountedMalloc(size_t size) {
    ++s_sdlAllocations;
    return s_sdlMalloc(size);
}
void* SDLCALL CountedCalloc(size_t count, size_t size) {
    ++s_sdlAllocations;
    return s_sdlCalloc(count, size);
}
void* SDLCALL CountedRealloc(void* p, size_t size) {
    ++s_sdlAllocations;
    return s_sdlRealloc(p, size);
}
}  // namespace

long AllocationCount() { return s_allocations; }
long SdlAllocationCount() { return s_sdlAllocations; }

// The counting functions hand every call on to SDL's own, so what SDL took before is freed by the
// allocator that gave it.
void CountSdlAllocations() {
    if (s_sdlMalloc) return;
    SDL_GetMemoryFunctions(&s_sdlMalloc, &s_sdlCalloc, &s_sdlRealloc, &s_sdlFree);
    SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, s_sdlFree);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAGALONG_BENCH_COUNTS_NEW_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TAGALONG_BENCH_COUNTS_NEW_ONLY 1
#endif
#endif

#ifdef TAGALONG_BENCH_COUNTS_NEW_ONLY
void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#else
// glibc's own allocator under its other names; every library of the process finds these first.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    if (size) s_allocations.fetch_add(1, std::memory_order_relaxed);   // 0 frees
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return 12;   // ENOMEM
    *out = p;
    return 0;
}
}
#endif
