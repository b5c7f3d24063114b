#pragma once

namespace engine {
struct Sprite;
class Font;
}  // namespace engine

namespace tagalong {

// One entry of a theme's lookup tables: a sprite (tiles are sprites too), a font, or nothing when
// the field it maps to was left empty. Each reader takes the kind it expects.
class ThemeResource {
public:
    ThemeResource() = default;
    explicit ThemeResource(const engine::Sprite* sprite) : _sprite(sprite) {}
    explicit ThemeResource(const engine::Font* font) : _font(font) {}

    bool IsEmpty() const { return !_sprite && !_font; }
    bool IsSprite() const { return _sprite != nullptr; }
    bool IsFont() const { return _font != nullptr; }
    const engine::Sprite* AsSprite() const { return _sprite; }   // none for a font or an empty entry
    const engine::Font* AsFont() const { return _font; }         // none for a sprite or an empty entry

    bool operator==(const ThemeResource&) const = default;

private:
    const engine::Sprite* _sprite = nullptr;
    const engine::Font* _font = nullptr;
};

}  // namespace tagalong
