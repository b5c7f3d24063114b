#pragma once
#include <string>

#include "characters/BotSettingsDef.h"
#include "characters/Character.h"
#include "characters/CharacterSettingsDef.h"
#include "characters/PlatformControllerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

namespace tagalong::testing {

// A scene with a real physics world laid out like the game's: level geometry on "Ground",
// characters' trigger areas on "Characters" (their solid shapes on a child that queries never
// see and that does not collide with other characters), keys and doors on "Interactive".
class CharacterTestWorld {
public:
    CharacterTestWorld();
    ~CharacterTestWorld();

    engine::VirtualClock clock;
    engine::Scene scene{clock};
    engine::PhysicsWorld& physics;
    engine::FrameLoop loop{scene, false};

    int groundLayer, charactersLayer, interactiveLayer;

    // Tuned like the shipped assets: a character is 0.6 x 1 around its position.
    PlatformControllerSettings movement;
    CharacterSettingsDef characterSettings;
    BotSettingsDef botSettings;

    engine::SceneObject& AddBlock(engine::Vec2 center, engine::Vec2 size, int layer, float angleDegrees = 0);
    engine::SceneObject& AddBlock(engine::Vec2 center, engine::Vec2 size) { return AddBlock(center, size, groundLayer); }
    // The physical parts of a character: body, trigger area and solid shape, sprite and animator.
    engine::SceneObject& AddCharacterBody(const std::string& name, engine::Vec2 position);

    template <class C>
    C& AddCharacter(const std::string& name, engine::Vec2 position) {
        engine::SceneObject& object = AddCharacterBody(name, position);
        C& character = object.AddComponent<C>();
        Configure(character);
        return character;
    }

    void Configure(Character& character);
    void Steps(int count);               // physics steps only, with pending starts first
    void Frames(int count);              // whole frames of the frame loop
    void RunSeconds(double seconds) { loop.RunUntil(clock.Now() + seconds); }
};

}  // namespace tagalong::testing
