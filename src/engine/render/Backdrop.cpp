#include "engine/render/Backdrop.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

bool Backdrop::Draw(Renderer& renderer, Color background, const View& view, TileMap& layer, long frame) {
    const bool running = frame == _lastFrame + 1 && _layer == &layer;
    _lastFrame = frame;
    _layer = &layer;
    if (!renderer.KeepsPictures() || !layer.KeepsAPicture()) {
        _valid = false;
        return false;
    }
    layer.GridFor(view, 0, _now);
    if (_now.x1 < _now.x0 || _now.y1 < _now.y0) return false;   // nothing of it in view
    const uint64_t stamp = layer.PictureStamp();
    RectI shown;
    int fromX = 0, fromY = 0;
    const bool same = _valid && stamp == _stamp && background == _background && layer.color == _color &&
                      view.output == _output && view.pixelsPerUnit == _pixelsPerUnit;
    if (!same || !Shows(view, shown, fromX, fromY)) {
        _valid = false;
        if (!running) return false;
        Renderer* picture = renderer.Picture({view.output.w + 2 * MARGIN, view.output.h + 2 * MARGIN});
        if (!picture) return false;
        layer.GridFor(view, MARGIN, _picture);
        picture->Clear(background);
        layer.DrawGrid(*picture, _picture, MARGIN, MARGIN);
        ++_picturesDrawn;
        _stamp = stamp;
        _background = background;
        _color = layer.color;
        _output = view.output;
        _pixelsPerUnit = view.pixelsPerUnit;
        _valid = true;
        if (!Shows(view, shown, fromX, fromY)) return false;
    }
    renderer.ShowPicture(shown, fromX, fromY, background);
    return true;
}

// Whether every line this frame shows is the picture's moved by one whole-pixel offset, and the
// part of the screen the layer's cells cover lies inside the picture: that part, and where in the
// picture it starts.
bool Backdrop::Shows(const View& view, RectI& shown, int& fromX, int& fromY) const {
    if (_now.x0 < _picture.x0 || _now.x1 > _picture.x1 || _now.y0 < _picture.y0 || _now.y1 > _picture.y1) return false;
    const size_t ox = static_cast<size_t>(_now.x0 - _picture.x0), oy = static_cast<size_t>(_now.y0 - _picture.y0);
    const float dx = _now.xs[0] - _picture.xs[ox], dy = _now.ys[0] - _picture.ys[oy];
    for (size_t i = 0; i < _now.xs.size(); ++i)
        if (_now.xs[i] - _picture.xs[ox + i] != dx) return false;
    for (size_t j = 0; j < _now.ys.size(); ++j)
        if (_now.ys[j] - _picture.ys[oy + j] != dy) return false;
    // Only the cells' own span: outside it the frame shows the background, as drawing would.
    const int left = static_cast<int>(_now.xs.front()), right = static_cast<int>(_now.xs.back());
    const int top = static_cast<int>(_now.ys.back()), bottom = static_cast<int>(_now.ys.front());
    const int x0 = std::max(left, 0), x1 = std::min(right, view.output.w);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, view.output.h);
    if (x1 <= x0 || y1 <= y0) return false;
    shown = {x0, y0, x1 - x0, y1 - y0};
    fromX = x0 - static_cast<int>(dx) + MARGIN;
    fromY = y0 - static_cast<int>(dy) + MARGIN;
    return fromX >= 0 && fromY >= 0 && fromX + shown.w <= _output.w + 2 * MARGIN && fromY + shown.h <= _output.h + 2 * MARGIN;
}

}  // namespace engine
