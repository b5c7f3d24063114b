#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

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

// One sprite of the UI table: its name (an image setter's UIElementId and the authored field alike).
struct UIThemeSpriteEntry {
    const char* name;
    UIThemeDef::UIElement id;
    const engine::Sprite* UIThemeDef::*sprite;
};

// The one table of the UI sprites' names, in the order of their numbers; `Font` (0) is no sprite.
inline constexpr std::array<UIThemeSpriteEntry, 8> UI_THEME_SPRITES{{
    {"PauseButtonSprite", UIThemeDef::UIElement::PauseButtonSprite, &UIThemeDef::PauseButtonSprite},
    {"RestartButtonSprite", UIThemeDef::UIElement::RestartButtonSprite, &UIThemeDef::RestartButtonSprite},
    {"LeftControlButtonSprite", UIThemeDef::UIElement::LeftControlButtonSprite, &UIThemeDef::LeftControlButtonSprite},
    {"RightControlButtonSprite", UIThemeDef::UIElement::RightControlButtonSprite, &UIThemeDef::RightControlButtonSprite},
    {"JumpControlButtonSprite", UIThemeDef::UIElement::JumpControlButtonSprite, &UIThemeDef::JumpControlButtonSprite},
    {"SkipButtonSprite", UIThemeDef::UIElement::SkipButtonSprite, &UIThemeDef::SkipButtonSprite},
    {"PlayButtonSprite", UIThemeDef::UIElement::PlayButtonSprite, &UIThemeDef::PlayButtonSprite},
    {"KeySprite", UIThemeDef::UIElement::KeySprite, &UIThemeDef::KeySprite},
}};

// The sprites' names with their ids, as an authored UIElementId is read.
inline constexpr std::array<std::pair<const char*, UIThemeDef::UIElement>, UI_THEME_SPRITES.size()>
    UI_THEME_SPRITE_NAMES = [] {
        std::array<std::pair<const char*, UIThemeDef::UIElement>, UI_THEME_SPRITES.size()> names{};
        for (size_t i = 0; i < names.size(); ++i) names[i] = {UI_THEME_SPRITES[i].name, UI_THEME_SPRITES[i].id};
        return names;
    }();

}  // namespace tagalong
