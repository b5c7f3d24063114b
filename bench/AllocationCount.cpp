// Counts every allocation of the benchmark process, so a benchmark can show whether its loop
// allocates: `operator new` on any thread (the game's code), and once asked, what SDL and SDL_mixer
// take through SDL's allocator, their audio thread's included. In a file of its own so the compiler
// never sees new and delete side by side.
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

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
