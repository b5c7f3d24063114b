#include "characters/Decoration.h"

#include "characters/KinematicPlatformController.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

const engine::Sprite* PaletteMatch::Of(const engine::Sprite* drawing, const engine::Sprite* decorated) {
    if (!drawing || !drawing->sheet) return drawing;
    if (decorated && decorated->texture != _atlas) {
        _atlas = decorated->texture;
        _palette.clear();
        // Drawn every frame: the palettes are looked through without a list of their names.
        for (int i = 0; decorated->sheet && i < decorated->sheet->PaletteCount(); ++i) {
            const std::string& name = decorated->sheet->PaletteName(i);
            const engine::Sprite* same = decorated->sheet->InPalette(*decorated, name);
            if (same && same->texture == _atlas) {
                _palette = name;
                break;
            }
        }
    }
    const engine::Sprite* shown = _palette.empty() ? nullptr : drawing->sheet->InPalette(*drawing, _palette);
    return shown ? shown : drawing;
}

void DrawAt(engine::Renderer& renderer, const engine::View& view, const engine::Sprite& sprite, engine::Vec2 at,
            bool mirrored, engine::Color tint) {
    if (!sprite.texture || tint.a == 0) return;
    const engine::Vec2 size = sprite.WorldSize();
    const float pivotX = mirrored ? 1 - sprite.pivot.x : sprite.pivot.x;
    const engine::RectF dst = view.ToScreen(at.x - pivotX * size.x, at.y - sprite.pivot.y * size.y, size.x, size.y);
    if (view.IsVisible(dst)) renderer.DrawSprite(sprite, dst, mirrored, tint);
}

const KinematicPlatformController* FindMovement(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (const auto* movement = o->GetComponent<KinematicPlatformController>()) return movement;
    return nullptr;
}

}  // namespace tagalong
