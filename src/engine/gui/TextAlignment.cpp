/*
 * Places content in a rect by one of nine alignments and reads an alignment from its name.
 */
#include "engine/gui/TextAlignment.h"

#include <cmath>

namespace engine {

Vec2 AlignedTopLeft(const RectF& rect, Vec2 size, TextAlignment alignment) {
    // Relies on the enum being listed row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2
    // gives column 1 and 5 / 3 = 1 gives row 0.5.
    const int index = static_cast<int>(alignment);
    const float column = static_cast<float>(index % 3) * 0.5f;   // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(index / 3) * 0.5f;      // 0 upper, 0.5 middle, 1 lower
    // Content larger than the rect makes the spare room negative and sticks out: 120 wide, centred
    // in 100, it starts 10 before the left edge.
    return {std::round(rect.x + (rect.w - size.x) * column), std::round(rect.y + (rect.h - size.y) * row)};
}

void ReadTextAlignment(Fields& fields, std::string_view name, TextAlignment& out) {
    fields.ReadEnum(name, out,
                    {{"UpperLeft", TextAlignment::UpperLeft},
                     {"UpperCenter", TextAlignment::UpperCenter},
                     {"UpperRight", TextAlignment::UpperRight},
                     {"MiddleLeft", TextAlignment::MiddleLeft},
                     {"MiddleCenter", TextAlignment::MiddleCenter},
                     {"MiddleRight", TextAlignment::MiddleRight},
                     {"LowerLeft", TextAlignment::LowerLeft},
                     {"LowerCenter", TextAlignment::LowerCenter},
                     {"LowerRight", TextAlignment::LowerRight}});
}

}  // namespace engine
