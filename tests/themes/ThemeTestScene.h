#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/RegisterCharacters.h"
#include "core/ThemeEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/gui/RegisterGui.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "themes/ObjectsThemeDef.h"
#include "themes/PlatformThemeDef.h"
#include "themes/RegisterThemes.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"
#include "themes/UIThemeDef.h"

namespace tagalong::testing {

// A theme made in code, its three tables its own (their fields empty until a test fills them).
struct CodeTheme {
    explicit CodeTheme(ThemeId id) {
        theme.ThemeId = id;
        theme.UIThemeDef = &ui;
        theme.ObjectsThemeDef = &objects;
        theme.PlatformThemeDef = &platforms;
    }
    CodeTheme(const CodeTheme&) = delete;
    CodeTheme& operator=(const CodeTheme&) = delete;

    UIThemeDef ui;
    ObjectsThemeDef objects;
    PlatformThemeDef platforms;
    ThemeDef theme;
};

// A scene with the types the game's themes are built of and the game's content; each test starts with no theme manager
// found yet and no start theme chosen on a command line.
class ThemeTestScene : public ::testing::Test {
protected:
    ThemeTestScene() {
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        RegisterCharacterComponents();
        engine::RegisterGuiComponents();
        RegisterThemeComponents();
        engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
        ThemeManager::ChooseStartTheme(std::nullopt);
    }
    ~ThemeTestScene() override {
        ThemeManager::ChooseStartTheme(std::nullopt);
    }

    ThemeManager& AddManager(std::vector<const ThemeDef*> themes, ThemeId start) {
        auto manager = std::make_unique<ThemeManager>();
        manager->CurrentTheme = start;
        manager->ThemeDefs = std::move(themes);
        return static_cast<ThemeManager&>(scene.CreateObject("ThemeManager").AddComponent(std::move(manager)));
    }

    const engine::Sprite* Art(const std::string& reference) { return &engine::SpriteLibrary::Get(scene.Context(), reference); }

    engine::VirtualClock clock;
    engine::Scene scene{clock};
};

// Every theme announced while it lives.
struct Announcements {
    Announcements() {
        subscription = ThemeEvents::ThemeSwitchedEvent.Subscribe([this](const ThemeDef* theme) { seen.push_back(theme); });
    }
    std::vector<const ThemeDef*> seen;
    engine::Subscription subscription;
};

}  // namespace tagalong::testing
