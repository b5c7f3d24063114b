#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Asset.h"

namespace tagalong {

// Geometry of the stacking queries, and the horizontal tolerance of a walking bot.
class CharacterSettingsDef : public engine::Asset {
public:
    engine::Vec2 CharacterSize{0.5f, 1};          // only x is read
    engine::Vec2 OverlapBoxSize{0.5f, 1};         // full size of the query boxes
    engine::Vec2 CheckUpCharacterPoint{0, 1.5f};  // upper box centre; the lower box is at the opposite offset

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
