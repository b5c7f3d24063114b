#pragma once
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Ref.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A key of the level, claimed by the first character that touches it. The claimed key then follows
// its claimer (a SmoothFollower with the levels settings' KeyOffset and KeyFollowSensitivity) and
// goes when the claimer leaves the level. The catalogue counts these; the game manager counts claims.
class ClaimKeyCommand : public engine::TriggerListener {
public:
    const engine::SoundClip* ClaimSound = nullptr;

    void Execute();   // raises KeyClaimedEvent
    bool IsClaimed() const { return _isClaimed; }
    engine::SceneObject* GetClaimer() const { return _claimer.Get(); }
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;

private:
    bool _isClaimed = false;   // later contacts are ignored
    engine::Ref<engine::SceneObject> _claimer;
};

}  // namespace tagalong
