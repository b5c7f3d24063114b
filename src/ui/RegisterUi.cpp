#include "ui/RegisterUi.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/AppStartScreen.h"
#include "ui/ColorThemeSetter.h"
#include "ui/ControlButton.h"
#include "ui/EventTriggerExtended.h"
#include "ui/GameScreen.h"
#include "ui/LevelsScreen.h"
#include "ui/MenuScreen.h"
#include "ui/OnlineScreen.h"
#include "ui/PaletteThemeSetter.h"
#include "ui/SettingsScreen.h"
#include "ui/TouchControlSize.h"
#include "ui/VolumeSlider.h"
#include "ui/UIManager.h"

namespace tagalong {

void RegisterUiComponents() {
    engine::ComponentRegistry::Register<ControlButton>("ControlButton");
    engine::ComponentRegistry::Register<EventTriggerExtended>("EventTriggerExtended");
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<AppStartScreen>("AppStartScreen");
    engine::ComponentRegistry::Register<MenuScreen>("MenuScreen");
    engine::ComponentRegistry::Register<OnlineScreen>("OnlineScreen");
    engine::ComponentRegistry::Register<GameScreen>("GameScreen");
    engine::ComponentRegistry::Register<LevelsScreen>("LevelsScreen");
    engine::ComponentRegistry::Register<SettingsScreen>("SettingsScreen");
    engine::ComponentRegistry::Register<VolumeSlider>("VolumeSlider");
    engine::ComponentRegistry::Register<TouchControlSize>("TouchControlSize");
    engine::ComponentRegistry::Register<PaletteThemeSetter>("PaletteThemeSetter");
    engine::ComponentRegistry::Register<ColorThemeSetter>("ColorThemeSetter");
}

}  // namespace tagalong
