#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class EngineContext;
}

namespace tagalong {

// Loads content without playing it: every level (.tmj), template and definition asset of the
// content folder, or only the named files (relative to the content folder, or paths inside it).
// Prints one line per problem to `out`; returns EXIT_DONE or EXIT_CONTENT. What it loads stays in
// `content`.
int CheckContent(engine::EngineContext& content, const std::vector<std::string>& files, std::FILE* out);

}  // namespace tagalong
