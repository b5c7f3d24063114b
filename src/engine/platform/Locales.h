#pragma once
#include <string>
#include <vector>

namespace engine {

// The languages the system's user prefers, most preferred first, as lower-case codes ("zh", "en");
// none when the system says nothing.
std::vector<std::string> PreferredLanguages();

}  // namespace engine
