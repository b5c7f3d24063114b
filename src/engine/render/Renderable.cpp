/*
 * Reads the sorting order that drawn components share, passing its limit along.
 */
#include "engine/render/Renderable.h"

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace engine {

void Renderable::ReadFields(Fields& fields) { fields.Read("sortingOrder", sortingOrder, limits::SORTING_ORDER); }

}  // namespace engine
