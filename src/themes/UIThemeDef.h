#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "engine/scene/Asset.h"
#include "themes/ThemeResource.h"

namespace tagalong {

// A theme's fonts and the sprites of its on-screen buttons.
class UIThemeDef : public engine::Asset {
public:
    enum class UIElement : int32_t {
        Font = 0,   // a font, not a sprite
        PauseButtonSprite = 1,
        RestartButtonSprite = 2,
        LeftControlButtonSprite = 3,
        RightControlButtonSprite = 4,
        JumpControlButtonSprite = 5,
        SkipButtonSprite = 6,
        PlayButtonSprite = 7,
        KeySprite = 8,
    };
    enum class FontId : int32_t {
        First = 0,
        Second = 1,
    };

    const engine::Font* Font = nullptr;
    const engine::Font* FontSecond = nullptr;
    const engine::Sprite* PauseButtonSprite = nullptr;
    const engine::Sprite* RestartButtonSprite = nullptr;
    const engine::Sprite* LeftControlButtonSprite = nullptr;
    const engine::Sprite* RightControlButtonSprite = nullptr;
    const engine::Sprite* JumpControlButtonSprite = nullptr;
    const engine::Sprite* SkipButtonSprite = nullptr;
    const engine::Sprite* PlayButtonSprite = nullptr;
    const engine::Sprite* KeySprite = nullptr;

    // Builds fresh lookup tables from the fields, replacing any earlier ones.
    void Initialize() const;
    bool IsInitialized() const { return _uiElements.has_value(); }
    // Before Initialize these throw std::logic_error; a value outside the enumeration, std::out_of_range.
    ThemeResource GetUIElement(UIElement uIElement) const;
    ThemeResource GetFont(FontId fontId) const;

    void ReadFields(engine::Fields& fields) override;

private:
    void SetDictionary() const;

    // Derived from the authored fields, so building them leaves the asset's authored state as it was.
    mutable std::optional<std::map<UIElement, ThemeResource>> _uiElements;
    mutable std::optional<std::map<FontId, ThemeResource>> _uiFonts;
};

}  // namespace tagalong
