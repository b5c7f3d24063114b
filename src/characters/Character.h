#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterSettingsDef.h"
#include "characters/KinematicPlatformController.h"
#include "engine/physics/OverlapMemo.h"

namespace engine {
class Animator;
class SoundClip;
class SpriteRenderer;
}  // namespace engine

namespace tagalong {

// The common base of the player and the bots: a move direction and a jump request turned into
// one Move per physics step, an animation state mirrored into the animator's triggers, facing,
// and the stacking queries. A character carries the one standing on its head.
class Character : public KinematicPlatformController {
public:
    enum class State : int32_t { Idle = 0, Run = 1, Jump = 2 };

    static constexpr const char* IDLE_TRIGGER = "IdleEvent";
    static constexpr const char* RUN_TRIGGER = "RunEvent";
    static constexpr const char* JUMP_TRIGGER = "JumpEvent";

    engine::Ref<engine::Animator> Animator;
    const CharacterSettingsDef* CharacterSettings = nullptr;
    const engine::SoundClip* JumpSound = nullptr;
    const engine::SoundClip* LandSound = nullptr;
    const engine::SoundClip* HardLandSound = nullptr;   // after a fall faster than HardLandingSpeed
    float HardLandingSpeed = 15;
    // Slower touchdowns (a step onto a head, a lift catching up) make no sound.
    static constexpr float MIN_LANDING_SPEED = 3;
    static constexpr int JUMP_SOUND_STEPS = 5;   // a jump within this many steps of the last is heard once

    // Fires the state's trigger on every call, also when the state is unchanged.
    void SwitchState(State state, const void* data = nullptr);
    engine::Vec2 GetMoveDirection() const { return _moveDirection; }
    State GetCurrentState() const { return _currentState; }
    Character* GetCharacterOnTop();
    Character* GetCharacterOnDown();
    // Only a character whose trigger area reaches into the upper stacking box stands on this one.
    bool Holds(const KinematicPlatformController& rider) const override;
    virtual void Destroy();
    // Takes effect at the next physics step.
    virtual void SetMovementDirectionX(float x);

    const CharacterSettingsDef& CharacterSettingsOrDefault() const;
    void ReadFields(engine::Fields& fields) override;

protected:
    Character() = default;   // only the player and the bots are placed on templates

    void OnStart() override;
    void DoJump();
    void ComputeVelocity() override;

    State _currentState = State::Idle;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Vec2 _moveDirection;
    bool _isJump = false;   // lives for exactly one physics step
    bool _mayJumpAirborne = false;   // the request may be taken off the ground too (the player's grace)
    bool _jumped = false;   // the latest physics step took a jump
    bool _wasGrounded = true;   // at the previous step: a spawn is no landing
    int _stepsSinceJump = 1000;   // a jump is taken again while the feet still touch: one sound

private:
    void IdleState();
    void RunState();
    void JumpState();
    void FireTrigger(const char* trigger);
    void PlayMovementSounds(bool jumped);
    // The upper or lower stacking box; the upper one is asked by this character, by every one
    // standing on it and by the climbing routines, and walks the broad phase once per world change.
    template <class Wanted>
    engine::Collider* FindInStackBox(engine::OverlapMemo& memo, engine::Vec2 offset, Wanted wanted) const;
    Character* FirstCharacterIn(engine::OverlapMemo& memo, engine::Vec2 offset);

    mutable engine::OverlapMemo _headBox;
    engine::OverlapMemo _feetBox;
};

// A character in the event trace: {"name": ..., "role": "player" | "bot"}.
nlohmann::json ToTracePayload(const Character* character);

}  // namespace tagalong
