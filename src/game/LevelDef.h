#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace tagalong {

// The root component of every level template; the catalogue lists levels by it.
class LevelDef : public engine::Component {
public:
    bool BlockY = true;   // handed to the camera: fixes its height in this level
    std::string Name;     // shown under the level's number before it starts; may be empty

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
