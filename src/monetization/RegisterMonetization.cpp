#include "monetization/RegisterMonetization.h"

#include "engine/scene/ComponentRegistry.h"
#include "monetization/SkylogInit.h"

namespace tagalong {

void RegisterMonetizationComponents() { engine::ComponentRegistry::Register<SkylogInit>("SkylogInit"); }

}  // namespace tagalong
