#include "engine/render/ImageLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Limits.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The copies of a picture `size` long, its first one starting at `start`, that meet [low, high]:
// just the first when it does not repeat.
void CopiesAcross(bool repeat, float start, float size, float low, float high, int& first, int& last) {
    first = last = 0;
    if (!repeat) return;
    first = static_cast<int>(std::floor((low - start) / size));
    last = static_cast<int>(std::floor((high - start) / size));
}

}  // namespace

ImageLayer::ImageLayer() = default;
ImageLayer::~ImageLayer() = default;

void ImageLayer::ReadFields(Fields& fields) {
    Renderable::ReadFields(fields);
    fields.Read("image", image);
    if (fields.Has("transparentColor")) {
        Color key;
        fields.Read("transparentColor", key);
        transparentColor = key;
    }
    if (image && image->texture && transparentColor) {
        const Texture& from = *image->texture;
        const RectI r = image->rect;
        auto keyed = std::make_unique<Texture>(r.w, r.h);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const Color c = from.At(r.x + x, r.y + y);
                const bool keyedOut = c.r == transparentColor->r && c.g == transparentColor->g && c.b == transparentColor->b;
                keyed->MutablePixels()[static_cast<size_t>(y) * r.w + x] = keyedOut ? 0 : c.Packed();
            }
        keyed->MarkChanged();
        _keyedImage = Sprite(*image);
        _keyed = std::move(keyed);
        _keyedImage.texture = _keyed.get();
        _keyedImage.rect = {0, 0, r.w, r.h};
        _keyedImage.opaque = false;
        image = &_keyedImage;
    }
    fields.Read("color", color);
    fields.Read("pixelsPerUnit", pixelsPerUnit, {1, 4096});
    fields.Read("repeatX", repeatX);
    fields.Read("repeatY", repeatY);
    parallax.Read(fields);
}

void ImageLayer::DrawWorld(Renderer& renderer, const View& view) {
    if (!image || !image->texture || color.a == 0 || image->rect.w <= 0 || image->rect.h <= 0) return;
    const Vec3 position = Owner().Position();
    const Vec2 shift = parallax.Shift(view);
    const float left = position.x + shift.x, top = position.y + shift.y;
    const float width = image->rect.w / pixelsPerUnit, height = image->rect.h / pixelsPerUnit;
    const float halfW = view.WorldWidth() * 0.5f, halfH = view.WorldHeight() * 0.5f;
    int x0, x1, y0, y1;   // copies rightwards, and downwards from the top
    CopiesAcross(repeatX, left, width, view.center.x - halfW, view.center.x + halfW, x0, x1);
    CopiesAcross(repeatY, -top, height, -(view.center.y + halfH), -(view.center.y - halfH), y0, y1);
    x1 = std::min(x1, x0 + MAX_COPIES - 1);
    y1 = std::min(y1, y0 + std::max(1, MAX_COPIES / (x1 - x0 + 1)) - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            renderer.DrawSprite(*image, view.ToScreen(left + x * width, top - (y + 1) * height, width, height), false, color);
}

}  // namespace engine
