#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class EngineContext;
}

namespace tagalong {

// Plays each level on its own with the automated player, headless, for at most `seconds` of game
// time, and prints one line for each key it did not claim and each door it did not get everyone
// through: the file, the object, where it stands in Tiled's pixels. Returns EXIT_DONE or EXIT_CONTENT.
// `named` are content paths, of which the levels are played; none: every level of the catalogue.
int PlayCheck(engine::EngineContext& content, const Options& options, std::vector<std::string> named, double seconds,
              std::FILE* out);

}  // namespace tagalong
