#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Asset.h"

namespace engine {
class Scene;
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

    // The current theme of `scene`'s theme manager: its open door, looked up on every read so that
    // it follows theme switches, and its door once everyone is in.
    const engine::Sprite* OpenDoorSprite(engine::Scene* scene) const;
    static const engine::Sprite* ClosedDoorStarSprite(engine::Scene* scene);

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
