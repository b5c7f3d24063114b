#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite at its object's position.
class SpriteRenderer : public Component {
public:
    bool flipX = false;                // facing left when set
    int sortingOrder = 0;

    void ReadFields(Fields& fields) override;
};

}  // namespace engine
