#include <gtest/gtest.h>

#include "../themes/ThemeTestScene.h"
#include "core/ThemeEvents.h"
#include "engine/render/Camera.h"
#include "game/LevelSky.h"
#include "themes/CameraThemeSetter.h"

using namespace tagalong;
using namespace tagalong::testing;

namespace {
constexpr engine::Color SKY{51, 102, 153, 255};
constexpr engine::Color NIGHT{21, 16, 46, 255};
}  // namespace

// A level's sky shows while the theme has no colour of its own, the theme's colour wins where it
// has one, and the camera keeps what it had once the level is gone.
class LevelSkyTest : public ThemeTestScene {};

TEST_F(LevelSkyTest, ShowsInAThemeWithoutAColourOfItsOwnAndGoesWithTheLevel) {
    CodeTheme plain(ThemeId::Default), night(ThemeId::First);
    night.theme.BackgroundColor = NIGHT;
    night.theme.HasBackgroundColor = true;
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<CameraThemeSetter>();
    const engine::Color authored = camera.backgroundColor;
    engine::SceneObject& level = scene.CreateObject("Level");
    level.AddComponent<LevelSky>().Color = SKY;
    scene.RunStarts();

    ThemeEvents::ThemeSwitchedEvent.Raise(&plain.theme);
    EXPECT_EQ(camera.backgroundColor, SKY);
    ThemeEvents::ThemeSwitchedEvent.Raise(&night.theme);
    EXPECT_EQ(camera.backgroundColor, NIGHT);
    ThemeEvents::ThemeSwitchedEvent.Raise(&plain.theme);
    EXPECT_EQ(camera.backgroundColor, SKY);
    scene.Destroy(level);
    scene.RunEndOfFrame();
    EXPECT_EQ(camera.backgroundColor, NIGHT);   // what the camera showed before this sky
    ThemeEvents::ThemeSwitchedEvent.Raise(&plain.theme);
    EXPECT_EQ(camera.backgroundColor, NIGHT);
    EXPECT_NE(authored, SKY);
}
