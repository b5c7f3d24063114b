#include "ui/RegisterUi.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/ControlButton.h"

namespace tagalong {

void RegisterUiComponents() { engine::ComponentRegistry::Register<ControlButton>("ControlButton"); }

}  // namespace tagalong
