#pragma once
#include "engine/scene/Component.h"

namespace engine {
struct Sprite;
}

namespace tagalong {

class Character;

// The door of a level. Closed until every key is claimed; then it shows the theme's open-door sprite
// and reports every character in it on every physics step (entering or staying) until the character
// is gone. Once everyone is in it shows the theme's closed-door star. The bots are sent to its position.
class DoorController : public engine::Component {
public:
    void OnAllKeysClaimed();
    void OnAllCharactersEntered();
    // Raises CharacterEnteredDoorEvent when the door is open.
    void EnterDoor(Character* character);
    bool IsOpen() const { return _isAllKeysClaimed; }

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void ShowSprite(const engine::Sprite* sprite);

    bool _isAllKeysClaimed = false;   // never cleared: a new level brings a new door
};

}  // namespace tagalong
