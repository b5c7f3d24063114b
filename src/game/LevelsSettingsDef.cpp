#include "game/LevelsSettingsDef.h"

#include "engine/math/Limits.h"
#include "themes/ObjectsThemeDef.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"

namespace tagalong {

void LevelsSettingsDef::ReadFields(engine::Fields& fields) {
    fields.Read("PreLevelSpriteIcon", PreLevelSpriteIcon);
    fields.Read("KeyOffset", KeyOffset, engine::limits::OFFSET);
    fields.Read("KeyFollowSensitivity", KeyFollowSensitivity, {0, 1000});
}

}  // namespace tagalong

namespace tagalong {

namespace {

const ObjectsThemeDef* CurrentObjects(engine::Scene* scene) {
    const ThemeManager* themes = ThemeManager::Instance(scene);
    const ThemeDef* theme = themes ? themes->GetCurrentTheme() : nullptr;
    return theme ? theme->ObjectsThemeDef : nullptr;
}

}  // namespace

const engine::Sprite* LevelsSettingsDef::OpenDoorSprite(engine::Scene* scene) const {
    const ObjectsThemeDef* objects = CurrentObjects(scene);
    return objects ? objects->OpenedDoorSprite : nullptr;
}

const engine::Sprite* LevelsSettingsDef::ClosedDoorStarSprite(engine::Scene* scene) {
    const ObjectsThemeDef* objects = CurrentObjects(scene);
    return objects ? objects->ClosedDoorStarSprite : nullptr;
}

}  // namespace tagalong
