/*
 * Enters the theme asset types in the asset library and the manager and setters in the component
 * registry, each under its class name given as a string.
 */
#include "themes/RegisterThemes.h"

#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "themes/CameraThemeSetter.h"
#include "themes/ImageThemeSetter.h"
#include "themes/ObjectsThemeDef.h"
#include "themes/PlatformThemeDef.h"
#include "themes/SpriteThemeSetter.h"
#include "themes/TextThemeSetter.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"
#include "themes/TilemapThemeSetter.h"
#include "themes/UIThemeDef.h"

namespace tagalong {

void RegisterThemeComponents() {
    // The string is a literal separate from the template argument, so renaming a class leaves the
    // registered name as it was until the literal is changed too.
    engine::AssetLibrary::Register<ThemeDef>("ThemeDef");
    engine::AssetLibrary::Register<UIThemeDef>("UIThemeDef");
    engine::AssetLibrary::Register<ObjectsThemeDef>("ObjectsThemeDef");
    engine::AssetLibrary::Register<PlatformThemeDef>("PlatformThemeDef");
    engine::ComponentRegistry::Register<ThemeManager>("ThemeManager");
    engine::ComponentRegistry::Register<CameraThemeSetter>("CameraThemeSetter");
    engine::ComponentRegistry::Register<ImageThemeSetter>("ImageThemeSetter");
    engine::ComponentRegistry::Register<SpriteThemeSetter>("SpriteThemeSetter");
    engine::ComponentRegistry::Register<TextThemeSetter>("TextThemeSetter");
    engine::ComponentRegistry::Register<TilemapThemeSetter>("TilemapThemeSetter");
}

}  // namespace tagalong
