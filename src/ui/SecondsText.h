#pragma once
#include <string>

namespace tagalong {

// A level's time as the screens show it, to the hundredth, in the interface's language: "12.34 秒".
std::string SecondsText(double seconds);

}  // namespace tagalong
