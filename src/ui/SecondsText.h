#pragma once
#include <string>

namespace engine {
class Strings;
}

namespace tagalong {

// A level's time as the screens show it, to the hundredth, in the interface's language: "12.34 秒".
std::string SecondsText(engine::Strings& strings, double seconds);

}  // namespace tagalong
