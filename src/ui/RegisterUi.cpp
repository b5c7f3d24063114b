#include "ui/RegisterUi.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/ColorThemeSetter.h"
#include "ui/ControlButton.h"
#include "ui/PaletteThemeSetter.h"

namespace tagalong {

void RegisterUiComponents() {
    engine::ComponentRegistry::Register<ControlButton>("ControlButton");
    engine::ComponentRegistry::Register<PaletteThemeSetter>("PaletteThemeSetter");
    engine::ComponentRegistry::Register<ColorThemeSetter>("ColorThemeSetter");
}

}  // namespace tagalong
