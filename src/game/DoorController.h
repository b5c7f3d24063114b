#pragma once
#include <vector>

#include "engine/physics/TriggerListener.h"
#include "engine/scene/Ref.h"

namespace engine {
class SoundClip;
struct Sprite;
}

namespace tagalong {

class Character;

// The door of a level. Closed until every key is claimed; then it shows the theme's open-door sprite
// and reports every character in it on every physics step (entering or staying) until the character
// is gone. Once everyone is in it shows the theme's closed-door star. The bots are sent to its position.
class DoorController : public engine::TriggerListener {
public:
    const engine::SoundClip* OpenSound = nullptr;
    // A chime for each character in, a step higher each time (the last step repeats past the end);
    // the one who completes the group hears LastEnterSound instead.
    std::vector<const engine::SoundClip*> EnterSounds;
    const engine::SoundClip* LastEnterSound = nullptr;

    void OnAllKeysClaimed();
    void OnAllCharactersEntered();
    // Raises CharacterEnteredDoorEvent when the door is open.
    void EnterDoor(Character* character);
    bool IsOpen() const { return _isAllKeysClaimed; }
    void ReadFields(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void ShowSprite(const engine::Sprite* sprite);
    void ChimeFor(const Character& character);

    bool _isAllKeysClaimed = false;   // never cleared: a new level brings a new door
    bool _isEveryoneIn = false;
    std::vector<engine::Ref<engine::SceneObject>> _chimed;   // reported on every step: one chime each
};

}  // namespace tagalong
