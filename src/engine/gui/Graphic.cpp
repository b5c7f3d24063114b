#include "engine/gui/Graphic.h"

#include "engine/scene/Fields.h"

namespace engine {

void Graphic::ReadFields(Fields& fields) { fields.Read("raycastTarget", raycastTarget); }

}  // namespace engine
