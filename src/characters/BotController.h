#pragma once
#include "characters/BotSettingsDef.h"
#include "characters/Character.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

namespace tagalong {

// A computer-controlled companion. In order of priority it walks to a position it was sent to,
// climbs onto its target's head every few seconds, or follows its target; while walking or
// following it jumps the obstacles ahead of it.
class BotController : public Character {
public:
    const BotSettingsDef* BotSettings = nullptr;

    // Takes effect in the next frame and at the next climbing attempt.
    void SetTarget(Character* character);
    // Walks to (x of) the position and holds there until StopMoveToPosition; z is ignored.
    void MoveToPosition(engine::Vec3 position);
    void StopMoveToPosition();

    Character* GetTarget() const { return _targetCharacter.Get(); }
    bool IsMovingToPosition() const { return _inMovingToPosition; }
    bool IsJumpingToCharacter() const { return _inJumpingToCharacter; }
    const BotSettingsDef& BotSettingsOrDefault() const;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void MoveToCharacter();
    // Jumps the obstacle ahead; false when that obstacle is a wall too tall to jump, before
    // which the bot should stand rather than hop.
    bool JumpObstacles(float direction);
    bool TooTallToJump(const engine::Collider& obstacle, float direction);
    bool EdgeAhead(float direction);
    void ControlState(float direction);
    float DirectionToward(float x) const;   // -1, 0 or +1 with the CharacterSize tolerance

    engine::Routine MoveToPositionWorker(engine::Vec2 position);
    engine::Routine JumpToCharacterTimer();
    engine::Routine JumpToCharacter();
    engine::Routine StopJumpCharacterTimer();

    engine::Ref<Character> _targetCharacter;
    engine::RoutineHandle _jumpToCharacterIEnum;
    engine::RoutineHandle _jumpStopIEnum;
    engine::RoutineHandle _moveToPositionIEnum;
    bool _inJumpingToCharacter = false;   // a climbing attempt steers the bot
    bool _inMovingToPosition = false;     // the bot was sent to a position

};

}  // namespace tagalong
