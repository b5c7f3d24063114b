#pragma once
#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Fields.h"

namespace engine {

// Where a line of text sits in its label's rect.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The top left corner of content of `size` aligned in `rect`, on whole pixels so text stays sharp.
Vec2 AlignedTopLeft(const RectF& rect, Vec2 size, TextAlignment alignment);

void ReadTextAlignment(Fields& fields, std::string_view name, TextAlignment& out);

}  // namespace engine
