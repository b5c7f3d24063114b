#pragma once
#include <map>
#include <string>

#include "core/ThemeId.h"
#include "themes/ThemeSetter.h"

namespace engine {
struct Sprite;
}

namespace tagalong {

// Draws the image on its object (and the pressed look of a button there) in the active theme's
// palette: the same drawing of the same pixel-art file, in the palette named after the theme
// ("default", "first"). A theme listed in `sprites` (or `pressedSprites`) shows that sprite instead,
// for pictures whose drawing differs between the themes (the backdrops, the theme button).
class PaletteThemeSetter : public ThemeSetter {
public:
    std::map<ThemeId, const engine::Sprite*> sprites;
    std::map<ThemeId, const engine::Sprite*> pressedSprites;

    // The palette of a theme's pixel art: its identifier in lower case.
    static std::string PaletteName(ThemeId themeId);
    // `sprite` in the theme's palette; the sprite itself when its file has no such palette.
    static const engine::Sprite* InThemePalette(const engine::Sprite* sprite, ThemeId themeId);

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
