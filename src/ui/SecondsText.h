#pragma once
#include <string>

namespace tagalong {

// A level's time as the screens show it: "12.34 秒", to the hundredth.
std::string SecondsText(double seconds);

}  // namespace tagalong
