/*
 * Reads the settings shared by text widgets, after those of the base Graphic.
 */
#include "engine/gui/TextGraphic.h"

#include "engine/math/Limits.h"
#include "engine/render/Font.h"
#include "engine/scene/Fields.h"

namespace engine {

void TextGraphic::ReadFields(Fields& fields) {
    Graphic::ReadFields(fields);
    fields.Read("text", text);
    fields.Read("font", font);
    fields.Read("fontSize", fontSize, {0, 1000});
    // The range above starts at 0, so a size of exactly 0 is refused here.
    if (fontSize <= 0) fields.Fail("fontSize", "expected a size above 0");
    ReadTextAlignment(fields, "alignment", alignment);
}

}  // namespace engine
