#include "ui/SecondsText.h"

#include <cstdio>

#include "engine/gui/Strings.h"

namespace tagalong {

std::string SecondsText(engine::Strings& strings, double seconds) {
    char number[40];
    std::snprintf(number, sizeof number, "%.2f", seconds);
    return strings.Format("Game.Seconds", {number});
}

}  // namespace tagalong
