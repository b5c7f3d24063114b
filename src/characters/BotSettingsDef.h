#pragma once
#include "characters/CharacterSettingsDef.h"

namespace tagalong {

// How a bot follows, jumps obstacles and climbs.
class BotSettingsDef : public CharacterSettingsDef {
public:
    float CopyDistance = 2.5f;          // straight-line distance below which the target's direction is copied
    float MinFollowDistance = 3;        // horizontal distance above which the bot walks toward its target
    float MinCountdownToJump = 4;       // seconds between climbing attempts, drawn in [min, max]
    float MaxCountdownToJump = 12;
    float StopJumpCountdown = 3;        // a climbing attempt is cut off after this many seconds
    engine::Vec2 BoxCastOrigin{1.2f, 0};   // obstacle box centre; x is multiplied by the direction
    engine::Vec2 BoxCastSize{1, 1};

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
