#include "game/LevelsSettingsDef.h"

namespace tagalong {

void LevelsSettingsDef::ReadFields(engine::Fields& fields) {
    fields.Read("PreLevelSpriteIcon", PreLevelSpriteIcon);
    fields.Read("KeyOffset", KeyOffset);
    fields.Read("KeyFollowSensitivity", KeyFollowSensitivity);
}

}  // namespace tagalong

namespace tagalong {

const engine::Sprite* LevelsSettingsDef::OpenDoorSprite() const { return nullptr; }

const engine::Sprite* LevelsSettingsDef::ClosedDoorStarSprite() { return nullptr; }

}  // namespace tagalong
