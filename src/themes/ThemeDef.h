#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ThemeId.h"
#include "engine/render/Color.h"
#include "engine/scene/Asset.h"

namespace engine {
class MusicTrack;
class ObjectTemplate;
}

namespace tagalong {

class UIThemeDef;
class ObjectsThemeDef;
class PlatformThemeDef;

// One look of the game: the camera's colour, the characters to spawn and the three asset tables.
class ThemeDef : public engine::Asset {
public:
    tagalong::ThemeId ThemeId = tagalong::ThemeId::Default;
    engine::Color BackgroundColor = engine::Color::Black();
    bool HasBackgroundColor = false;   // a theme without one lets a level's own sky show
    const engine::ObjectTemplate* PlayerController = nullptr;           // root carries a PlayerController
    std::vector<const engine::ObjectTemplate*> BotControllers;          // roots carry a BotController
    const tagalong::UIThemeDef* UIThemeDef = nullptr;
    const tagalong::ObjectsThemeDef* ObjectsThemeDef = nullptr;
    const tagalong::PlatformThemeDef* PlatformThemeDef = nullptr;
    const engine::MusicTrack* LevelMusic = nullptr;                    // what the levels play in this look

    // Rebuilds the lookup tables of the UI, objects and platform assets, in that order.
    void Initialize() const;
    // Every one of the three tables has been built.
    bool IsInitialized() const;

    void ReadFields(engine::Fields& fields) override;
};

// The trace's view of a theme: its identifier and asset file.
nlohmann::json ToTracePayload(const ThemeDef* theme);

}  // namespace tagalong
