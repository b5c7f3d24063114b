#include "ui/SecondsText.h"

#include <cstdio>

namespace tagalong {

std::string SecondsText(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f 秒", seconds);
    return text;
}

}  // namespace tagalong
