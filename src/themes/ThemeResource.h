#pragma once
#include <optional>
#include <stdexcept>
#include <string>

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

// A theme table that exists only once its asset's Initialize() has built it; looking it up before
// is a programming error, not a content one.
template <class Table>
const Table& BuiltTable(const std::optional<Table>& table, const char* tableName, const std::string& file) {
    if (!table) throw std::logic_error(std::string("the ") + tableName + " table of '" + file + "' was looked up before it was built");
    return *table;
}

}  // namespace tagalong
