/*
 * Quits the given subsystems, then SDL itself once none is still initialised.
 */
#include "engine/sdl/SdlSubsystems.h"

#include <SDL.h>

namespace engine {

void ReleaseSdlSubsystem(uint32_t flags) {
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine
