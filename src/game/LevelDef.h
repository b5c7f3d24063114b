#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// The root component of every level template; the catalogue lists levels by it.
class LevelDef : public engine::Component {
public:
    bool BlockY = true;   // handed to the camera: fixes its height in this level

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
