#pragma once
#include <cstdint>

namespace engine {

// SDL's parts are started by whoever needs them (the window, the event pump, the controllers).
// Releasing the last one shuts SDL down completely, so that nothing it started stays behind.
void ReleaseSdlSubsystem(uint32_t flags);

}  // namespace engine
