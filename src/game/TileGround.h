#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// Makes the tile map on its object solid ground: every painted cell, merged into the few boxes of
// engine::AddTileColliders, so that no seam between tiles catches a character. The object's layer
// is the colliders' layer.
class TileGround : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace tagalong
