#pragma once
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/TileMap.h"
#include "engine/render/View.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer;

// The background and the first tile layer of a frame, drawn once into a picture the renderer keeps
// (the view and a margin around it) and copied while the camera moves by whole pixels, rather than
// drawn tile by tile every frame. The picture is drawn again when the view moves past the margin,
// when the zoom, the view's size, the background or the layer's colour changes, or a cell or a
// texture of the layer does. Every grid line the frame shows is checked against the picture's, so
// a copy is used only where it puts the same pixels on the screen as drawing would.
class Backdrop {
public:
    static constexpr int MARGIN = 64;   // pixels kept around the view on each side

    // Draws the background and `layer` (the frame's first renderable) from the picture; false when
    // nothing was drawn and they are to be drawn as usual. `frame` counts the frames drawn: a
    // picture is first made on the second frame running that shows the layer, so a single frame
    // (a headless screenshot) is never drawn twice.
    bool Draw(Renderer& renderer, Color background, const View& view, TileMap& layer, long frame);
    int PicturesDrawn() const { return _picturesDrawn; }

private:
    bool Shows(const View& view, RectI& shown, int& fromX, int& fromY) const;

    Ref<TileMap> _layer;
    uint64_t _stamp = 0;
    Color _background, _color;
    SizeI _output;
    float _pixelsPerUnit = 0;
    bool _valid = false;
    long _lastFrame = -2;
    int _picturesDrawn = 0;
    TileMap::Grid _picture;   // the lines the picture was drawn with, before the margin's shift
    TileMap::Grid _now;       // this frame's
};

}  // namespace engine
