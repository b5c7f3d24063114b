#include "ui/SecondsText.h"

#include <cstdio>

#include "engine/gui/Strings.h"

namespace tagalong {

std::string SecondsText(double seconds) {
    char number[40];
    std::snprintf(number, sizeof number, "%.2f", seconds);
    return engine::Strings::Global().Format("Game.Seconds", {number});
}

}  // namespace tagalong
