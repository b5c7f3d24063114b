#pragma once
#include <cstdint>

namespace tagalong {

// How a game is to be played. Carried from the saved start parameters to the game screen; nothing
// in the game depends on it yet.
enum class GameMode : int32_t {
    Single = 0,
    Multiple = 1,
    Online = 2,
};

}  // namespace tagalong
