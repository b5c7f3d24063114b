// Real components and settings, loaded from small files, refuse numbers no designer means.
#include <gtest/gtest.h>

#include <string>

#include "app/RegisterTypes.h"
#include "engine/scene/EngineContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"
#include "sdk/ads/AdSettings.h"
#include "../support/TempFolder.h"

using namespace tagalong;

namespace {

// One refusal: the file to write, its JSON, and the exact error expected. The path does more than
// appear in the message, since Load picks the loader by it. The members point at string literals,
// which last for the whole process, so a case can be copied freely as a parameter.
struct Case {
    const char* file;
    const char* text;
    const char* message;   // the whole error text
};

class AuthoredRanges : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        RegisterTypes();
        _previousRoot = engine::Content::Root();
        engine::Content::SetRoot(_content.Path());
    }
    void TearDown() override {
        engine::Content::SetRoot(_previousRoot);
    }

    // Loads the file the way the game loads its kind: templates, settings or definition assets.
    void Load(const Case& c) {
        _content.Write(c.file, c.text);
        const std::string file = c.file;
        if (file.starts_with("templates/")) context.Templates().Load(file);
        else if (file == engine::PhysicsSettings::FILE) engine::PhysicsSettings::Load();
        else if (file == sdk::ads::AdSettings::FILE) sdk::ads::AdSettings::Load(file, false);
        else context.Assets().LoadAny(file);
    }

    TempFolder _content;
    std::filesystem::path _previousRoot;
    engine::EngineContext context;
};

}  // namespace

TEST_P(AuthoredRanges, AreRefusedNamingTheFileTheObjectAndTheField) {
    const Case& c = GetParam();
    try {
        Load(c);
        // Reached only when the load raised nothing, which means the bad number was taken.
        ADD_FAILURE() << "accepted " << c.text;
    } catch (const engine::ContentError& e) {
        // The whole text is compared, so a changed limit, field path or number format shows up
        // here as well as a lost check.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthoredRanges,
    testing::Values(
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "RunSpeed": 1e26})",
             "defs/movement.json: field 'RunSpeed': 1e+26 is out of range (0 to 1000)"},
        // Beyond what a float holds: it would have loaded as infinity.
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "JumpForce": 1e39})",
             "defs/movement.json: field 'JumpForce': 1e+39 is out of range (0 to 10000)"},
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "GroundedRadius": [0.5, -0.1]})",
             "defs/movement.json: field 'GroundedRadius.y': -0.1 is out of range (0 to 1000)"},
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "JumpBufferTime": 0.6})",
             "defs/movement.json: field 'JumpBufferTime': 0.6 is out of range (0 to 0.5)"},
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "CoyoteTime": -0.1})",
             "defs/movement.json: field 'CoyoteTime': -0.1 is out of range (0 to 0.5)"},
        Case{"defs/movement.json", R"({"type": "PlatformControllerSettings", "JumpCutFactor": 1.5})",
             "defs/movement.json: field 'JumpCutFactor': 1.5 is out of range (0 to 1)"},
        Case{"defs/bot.json", R"({"type": "BotSettingsDef", "BoxCastSize": [-0.5, 0.6]})",
             "defs/bot.json: field 'BoxCastSize.x': -0.5 is out of range (0 to 1000)"},
        Case{"defs/bot.json", R"({"type": "BotSettingsDef", "MaxCountdownToJump": 1e9})",
             "defs/bot.json: field 'MaxCountdownToJump': 1000000000 is out of range (0 to 3600)"},
        Case{"templates/lift.json", R"({"name": "Lift", "components": [{"type": "MoveY", "Delay": 1e9}]})",
             "templates/lift.json: object 'Lift': field 'Delay': 1000000000 is out of range (0 to 3600)"},
        Case{"templates/box.json",
             R"({"name": "Box", "components": [{"type": "Rigidbody2D", "mass": 1e300}]})",
             "templates/box.json: object 'Box': field 'mass': 1e+300 is out of range (0 to 1000000)"},
        Case{"templates/box.json",
             R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": [1, -2]}]})",
             "templates/box.json: object 'Box': field 'size.y': -2 is out of range (0 to 1000)"},
        Case{"templates/box.json", R"({"name": "Box", "position": [1e26, 0]})",
             "templates/box.json: object 'Box': field 'position.x': 1e+26 is out of range (-100000 to 100000)"},
        Case{"templates/box.json", R"({"name": "Box", "scale": [1, 1e6]})",
             "templates/box.json: object 'Box': field 'scale.y': 1000000 is out of range (-1000 to 1000)"},
        Case{"templates/box.json",
             R"({"name": "Box", "components": [{"type": "Rigidbody2D", "bodyType": 7}]})",
             "templates/box.json: object 'Box': field 'bodyType': expected one of Dynamic, Kinematic, Static"},
        Case{"templates/hud.json", R"({"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 40000}]})",
             "templates/hud.json: object 'Hud': field 'sortingOrder': 40000 is out of range (-32768 to 32767)"},
        Case{"templates/hud.json",
             R"({"name": "Hud", "components": [{"type": "Canvas", "safeAreaInsets": [0, 0, 1e26, 0]}]})",
             "templates/hud.json: object 'Hud': field 'safeAreaInsets[2]': 1e+26 is out of range (0 to 100000)"},
        Case{"templates/hud.json", R"({"name": "Hud", "components": [{"type": "SpriteRenderer", "color": [2, 0, 0]}]})",
             "templates/hud.json: object 'Hud': field 'color[0]': 2 is out of range (0 to 1)"},
        Case{"templates/stop.json", R"({"name": "Stop", "components": [{"type": "Waypoint", "Order": 99999999999}]})",
             "templates/stop.json: object 'Stop': field 'Order': 99999999999 is out of range (-10000 to 10000)"},
        Case{"config/physics.json", R"({"gravity": [0, -1e26]})",
             "config/physics.json: field 'gravity.y': -1e+26 is out of range (-1000 to 1000)"},
        Case{"config/ads.json", R"({"loadSeconds": 1e9})",
             "config/ads.json: field 'loadSeconds': 1000000000 is out of range (0 to 60)"},
        Case{"config/ads.json", R"({"fillRate": 1.5})", "config/ads.json: field 'fillRate': 1.5 is out of range (0 to 1)"},
        Case{"config/ads.json", R"({"faults": {"failNextLoads": 1000000}})",
             "config/ads.json: object 'faults': field 'failNextLoads': 1000000 is out of range (0 to 10000)"}));

// The shipped values sit well inside every range: the same files load.
TEST(AuthoredRangesContent, TheShippedDefinitionsLoad) {
    engine::EngineContext context;
    RegisterTypes();
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    for (const char* file : {"defs/characters/movement.json", "defs/characters/bot.json", "defs/characters/character.json"})
        EXPECT_NO_THROW(context.Assets().LoadAny(file)) << file;
    EXPECT_NO_THROW(engine::PhysicsSettings::Load());
    EXPECT_NO_THROW(sdk::ads::AdSettings::Load(sdk::ads::AdSettings::FILE, false));
}
