#pragma once
#include "engine/render/Color.h"
#include "engine/render/Renderable.h"

namespace engine {

struct Sprite;

// Draws a sprite at its object's position: the sprite's pivot sits on the position, the object's
// scale sizes it, and flipX mirrors it to face left.
class SpriteRenderer : public Renderable {
public:
    const Sprite* sprite = nullptr;
    bool flipX = false;                // facing left when set
    Color color = Color::White();      // tint, alpha included

    void ReadFields(Fields& fields) override;
    void DrawWorld(Renderer& renderer, const View& view) override;
};

}  // namespace engine
