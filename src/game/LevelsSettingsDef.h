#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Asset.h"

namespace tagalong {

// Settings shared by all levels.
class LevelsSettingsDef : public engine::Asset {
public:
    std::vector<std::string> PreLevelSpriteIcon;   // sprite references; the game screen shows one before a level
    engine::Vec3 KeyOffset;                         // authored, read by nothing
    int KeyFollowSensitivity = 5;                   // authored, read by nothing: keys follow no one

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
