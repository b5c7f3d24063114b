/*
 * Turns key and character events into the door's state and picture. Contacts go through EnterDoor,
 * which stays silent until the last key is claimed; from then on each contact is passed to the
 * roster, which removes the character and announces when all are in.
 */
#include "game/DoorController.h"

#include "characters/Character.h"
#include "core/GameScreenEvents.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"

namespace tagalong {

void DoorController::OnStart() {
    GameScreenEvents::AllKeysClaimedEvent.Subscribe<&DoorController::OnAllKeysClaimed>(this);
    GameScreenEvents::AllCharactersEnteredDoor.Subscribe<&DoorController::OnAllCharactersEntered>(this);
}

void DoorController::OnAllKeysClaimed() {
    const LevelsManager* levels = LevelsManager::Instance();
    ShowSprite(levels && levels->LevelsSettingsDef ? levels->LevelsSettingsDef->OpenDoorSprite() : nullptr);
    // Opens even when there was no sprite to show, because a missing picture must not block the
    // level.
    _isAllKeysClaimed = true;
}

void DoorController::OnAllCharactersEntered() { ShowSprite(LevelsSettingsDef::ClosedDoorStarSprite()); }

void DoorController::ShowSprite(const engine::Sprite* sprite) {
    // A theme without the sprite leaves the door as the level or a setter painted it.
    if (!sprite) return;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void DoorController::EnterDoor(Character* character) {
    if (_isAllKeysClaimed) GameScreenEvents::CharacterEnteredDoorEvent.Raise(character);
}

void DoorController::OnTriggerEnter(engine::Collider& other) {
    if (auto* character = other.Owner().GetComponent<Character>()) EnterDoor(character);
}

// A character already standing in the door when the last key is claimed makes no new enter
// contact, so staying has to report too.
void DoorController::OnTriggerStay(engine::Collider& other) {
    if (auto* character = other.Owner().GetComponent<Character>()) EnterDoor(character);
}

}  // namespace tagalong
