#pragma once
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Parallax.h"
#include "engine/render/Renderable.h"

namespace engine {

struct Sprite;

// One picture behind or in front of a level, as a level editor's image layer draws it: its top left
// corner on the object's position, `pixelsPerUnit` of its pixels to a world unit, repeated across
// the view on x or y (or both), tinted, and scrolled against the camera by its parallax.
class ImageLayer : public Renderable {
public:
    const Sprite* image = nullptr;
    Color color = Color::White();
    float pixelsPerUnit = 16;
    bool repeatX = false, repeatY = false;
    Parallax parallax;

    // Copies of a repeated picture drawn in one frame at most; a tiny picture seen from far away
    // is drawn in part rather than by the hundred thousand.
    static constexpr int MAX_COPIES = 4096;

    void ReadFields(Fields& fields) override;
    void DrawWorld(Renderer& renderer, const View& view) override;
};

}  // namespace engine
