#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Asset.h"

namespace engine {
struct Sprite;
}

namespace tagalong {

// Settings shared by all levels.
class LevelsSettingsDef : public engine::Asset {
public:
    std::vector<std::string> PreLevelSpriteIcon;   // sprite references; the game screen shows one before a level
    // How a claimed key follows its claimer (SmoothFollower): it rests at the claimer's position plus
    // KeyOffset / (KeyFollowSensitivity x 0.02 s).
    engine::Vec3 KeyOffset;
    int KeyFollowSensitivity = 5;

    // The current theme's open door, looked up on every read so that it follows theme switches.
    const engine::Sprite* OpenDoorSprite() const;
    // The current theme's door once everyone is in.
    static const engine::Sprite* ClosedDoorStarSprite();

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
