#include "CharacterTestWorld.h"

#include "characters/BotController.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace tagalong::testing {

using engine::Layers;
using engine::PhysicsWorld;

CharacterTestWorld::CharacterTestWorld() : physics(scene.AddSystem<PhysicsWorld>()) {
    physics.SetGravity({0, -9.81f});
    groundLayer = Layers::Index("Ground");
    charactersLayer = Layers::Index("Characters");
    interactiveLayer = Layers::Index("Interactive");
    physics.SetLayersCollide(Layers::IGNORE_QUERIES, Layers::IGNORE_QUERIES, false);

    movement.Gravity = 3;
    movement.RunSpeed = 35;
    movement.JumpForce = 12.5f;
    movement.JumpBufferTime = 0.12f;
    movement.CoyoteTime = 0.1f;
    movement.JumpCutFactor = 0.63f;
    movement.WhatIsGround = Layers::Mask(groundLayer) | Layers::Mask(charactersLayer);
    movement.GroundCheckPosition = {0, -0.5f, 0};
    movement.GroundedRadius = {0.5f, 0.1f};
    for (CharacterSettingsDef* settings : {static_cast<CharacterSettingsDef*>(&characterSettings),
                                           static_cast<CharacterSettingsDef*>(&botSettings)}) {
        settings->CharacterSize = {0.25f, 1};
        settings->CheckUpCharacterPoint = {0, 1.3f};
        settings->OverlapBoxSize = {0.1f, 0.1f};
    }
    botSettings.BoxCastOrigin = {0.95f, 0.15f};
    botSettings.BoxCastSize = {0.5f, 0.6f};
}

CharacterTestWorld::~CharacterTestWorld() {
}

engine::SceneObject& CharacterTestWorld::AddBlock(engine::Vec2 center, engine::Vec2 size, int layer,
                                                  float angleDegrees) {
    engine::SceneObject& block = scene.CreateObject("Block");
    block.SetLayer(layer);
    block.SetPosition({center.x, center.y, 0});
    block.SetLocalRotation(angleDegrees);
    block.AddComponent<engine::BoxCollider2D>().size = size;
    return block;
}

engine::SceneObject& CharacterTestWorld::AddCharacterBody(const std::string& name, engine::Vec2 position) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetLayer(charactersLayer);
    object.SetPosition({position.x, position.y, 0});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::BodyType::Dynamic;
    body.fixedRotation = true;
    // The controller applies its own gravity from the movement settings. With the body's gravity
    // on as well, a fall would be accelerated twice.
    body.gravityScale = 0;
    auto& area = object.AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    area.size = {0.6f, 1.0f};
    engine::SceneObject& solid = scene.CreateObject("Body", &object);
    solid.SetLayer(Layers::IGNORE_QUERIES);
    auto& shape = solid.AddComponent<engine::BoxCollider2D>();
    shape.size = {0.6f, 1.0f};
    // With no friction, contact with floors and walls does not brake the sideways motion.
    shape.friction = 0;
    object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<engine::Animator>();
    return object;
}

// Call this after the component is added and before the first step, since starts read these
// fields. A bot gets the same object as both its general and its bot settings, and any other
// character gets the plain one.
void CharacterTestWorld::Configure(Character& character) {
    character.PlatformControllerSettings = &movement;
    character.Animator = character.GetComponent<engine::Animator>();
    if (auto* bot = dynamic_cast<BotController*>(&character)) {
        character.CharacterSettings = &botSettings;
        bot->BotSettings = &botSettings;
    } else {
        character.CharacterSettings = &characterSettings;
    }
}

void CharacterTestWorld::Steps(int count) {
    for (int i = 0; i < count; ++i) {
        // Repeated before every step, so that an object created during one step is started before
        // the next.
        scene.RunStarts();
        scene.RunPhysicsStep();
    }
}

void CharacterTestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) loop.RunFrame();
}

}  // namespace tagalong::testing
