#include "themes/ThemeDef.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/ObjectTemplate.h"
#include "themes/ObjectsThemeDef.h"
#include "themes/PlatformThemeDef.h"
#include "themes/ThemeIdField.h"
#include "themes/UIThemeDef.h"

namespace tagalong {

void ThemeDef::Initialize() const {
    if (UIThemeDef) UIThemeDef->Initialize();
    if (ObjectsThemeDef) ObjectsThemeDef->Initialize();
    if (PlatformThemeDef) PlatformThemeDef->Initialize();
}

// A missing table counts as not built, so a theme lacking one stays uninitialized even after
// Initialize, which skips it.
bool ThemeDef::IsInitialized() const {
    return UIThemeDef && UIThemeDef->IsInitialized() && ObjectsThemeDef && ObjectsThemeDef->IsInitialized() &&
           PlatformThemeDef && PlatformThemeDef->IsInitialized();
}

void ThemeDef::ReadFields(engine::Fields& fields) {
    ReadThemeId(fields, "ThemeId", ThemeId);
    HasBackgroundColor = fields.Raw("BackgroundColor") != nullptr;
    fields.Read("BackgroundColor", BackgroundColor);
    fields.Read("PlayerController", PlayerController);
    fields.Read("BotControllers", BotControllers);
    fields.Read("UIThemeDef", UIThemeDef);
    fields.Read("ObjectsThemeDef", ObjectsThemeDef);
    fields.Read("PlatformThemeDef", PlatformThemeDef);
    fields.Read("LevelMusic", LevelMusic);
    // Every reader of a theme expects all of it.
    if (!PlayerController) fields.Fail("PlayerController", "a theme needs the player's template");
    for (size_t i = 0; i < BotControllers.size(); ++i)
        if (!BotControllers[i]) fields.Fail("BotControllers[" + std::to_string(i) + "]", "expected the path of a template");
    if (!UIThemeDef) fields.Fail("UIThemeDef", "a theme needs its UI table");
    if (!ObjectsThemeDef) fields.Fail("ObjectsThemeDef", "a theme needs its objects table");
    if (!PlatformThemeDef) fields.Fail("PlatformThemeDef", "a theme needs its platform table");
}

nlohmann::json ToTracePayload(const ThemeDef* theme) {
    if (!theme) return nlohmann::json::object();
    return {{"ThemeId", static_cast<int32_t>(theme->ThemeId)}};
}

}  // namespace tagalong
