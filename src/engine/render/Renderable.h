#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Renderer;
struct View;

// A component drawn in the world by the camera: sprites and tile maps. Lower sorting orders are
// drawn first (further back); equal orders keep the order of the scene.
class Renderable : public Component {
public:
    int sortingOrder = 0;

    void ReadFields(Fields& fields) override;
    virtual void DrawWorld(Renderer& renderer, const View& view) = 0;
};

}  // namespace engine
