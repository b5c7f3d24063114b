#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Fields.h"

namespace engine {

void SpriteRenderer::ReadFields(Fields& fields) {
    fields.Read("flipX", flipX);
    fields.Read("sortingOrder", sortingOrder);
}

}  // namespace engine
