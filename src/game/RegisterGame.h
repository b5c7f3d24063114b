#pragma once

namespace tagalong {

// Makes the game-flow components and the levels settings asset known to templates and asset files.
void RegisterGameComponents();

}  // namespace tagalong
