#include "game/ClaimKeyCommand.h"

#include "characters/Character.h"
#include "core/GameScreenEvents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"
#include "game/SmoothFollower.h"

namespace tagalong {

void ClaimKeyCommand::ReadFields(engine::Fields& fields) { fields.Read("ClaimSound", ClaimSound); }

void ClaimKeyCommand::Execute() { GameScreenEvents::KeyClaimedEvent.Raise(); }

void ClaimKeyCommand::OnTriggerEnter(engine::Collider& other) {
    // Only a character's own trigger area claims: not its child colliders, not a moving part.
    if (_isClaimed || !other.Owner().GetComponent<Character>()) return;
    _isClaimed = true;
    _claimer = &other.Owner();
    engine::PlaySoundAt(*this, ClaimSound);
    Execute();
    const LevelsManager* levels = LevelsManager::Instance(GetScene());
    const LevelsSettingsDef& settings = engine::OrNewAsset(levels ? levels->LevelsSettingsDef : nullptr);
    auto* follower = GetComponent<SmoothFollower>();
    if (!follower) follower = &Owner().AddComponent<SmoothFollower>();
    follower->SetTarget(&other.Owner(), settings.KeyOffset, settings.KeyFollowSensitivity);
}

void ClaimKeyCommand::OnPhysicsStep() {
    // The claimer went through the door (or the game was reset): the key goes with it.
    if (_isClaimed && !_claimer && !Owner().IsDestroyed()) GetScene()->Destroy(Owner());
}

}  // namespace tagalong
