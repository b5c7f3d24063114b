#pragma once
#include <memory>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Parallax.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

// One picture behind or in front of a level, as a level editor's image layer draws it: its top left
// corner on the object's position, `pixelsPerUnit` of its pixels to a world unit, repeated across
// the view on x or y (or both), tinted, and scrolled against the camera by its parallax. Pixels of
// its transparent colour (an editor's colour key, alpha aside) are left out.
class ImageLayer : public Renderable {
public:
    ImageLayer();
    ~ImageLayer() override;

    const Sprite* image = nullptr;
    std::optional<Color> transparentColor;
    Color color = Color::White();
    float pixelsPerUnit = 16;
    bool repeatX = false, repeatY = false;
    Parallax parallax;

    // Copies of a repeated picture drawn in one frame at most; a tiny picture seen from far away
    // is drawn in part rather than by the hundred thousand.
    static constexpr int MAX_COPIES = 4096;

    void ReadFields(Fields& fields) override;
    void DrawWorld(Renderer& renderer, const View& view) override;

private:
    // The picture without its transparent colour, made when the layer is read.
    std::unique_ptr<Texture> _keyed;
    Sprite _keyedImage;
};

}  // namespace engine
