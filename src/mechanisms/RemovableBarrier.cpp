/*
 * Destroys the whole object that carries it, not just this component.
 */
#include "mechanisms/RemovableBarrier.h"

#include "engine/scene/Scene.h"

namespace tagalong {

void RemovableBarrier::Execute() { GetScene()->Destroy(Owner()); }

}  // namespace tagalong
