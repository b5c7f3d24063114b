#include "engine/gui/TextGraphic.h"

#include "engine/render/Font.h"
#include "engine/scene/Fields.h"

namespace engine {

void TextGraphic::ReadFields(Fields& fields) {
    Graphic::ReadFields(fields);
    fields.Read("text", text);
    fields.Read("font", font);
    fields.Read("fontSize", fontSize);
    if (fontSize <= 0) fields.Fail("fontSize", "expected a size above 0");
    ReadTextAlignment(fields, "alignment", alignment);
}

}  // namespace engine
