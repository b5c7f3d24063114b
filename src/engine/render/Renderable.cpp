#include "engine/render/Renderable.h"

#include "engine/scene/Fields.h"

namespace engine {

void Renderable::ReadFields(Fields& fields) { fields.Read("sortingOrder", sortingOrder); }

}  // namespace engine
