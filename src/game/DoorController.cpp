#include "game/DoorController.h"

#include "characters/Character.h"
#include "core/GameScreenEvents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"

namespace tagalong {

namespace {
constexpr size_t CROWD_AT_THE_DOOR = 16;   // the player and a row of bots
}

void DoorController::ReadFields(engine::Fields& fields) {
    fields.Read("OpenSound", OpenSound);
    fields.Read("EnterSounds", EnterSounds);
    fields.Read("LastEnterSound", LastEnterSound);
}

void DoorController::OnStart() {
    _chimed.reserve(CROWD_AT_THE_DOOR);
    GameScreenEvents::AllKeysClaimedEvent.Subscribe<&DoorController::OnAllKeysClaimed>(this);
    GameScreenEvents::AllCharactersEnteredDoor.Subscribe<&DoorController::OnAllCharactersEntered>(this);
}

void DoorController::OnAllKeysClaimed() {
    const LevelsManager* levels = LevelsManager::Instance(GetScene());
    ShowSprite(levels && levels->LevelsSettingsDef ? levels->LevelsSettingsDef->OpenDoorSprite(GetScene()) : nullptr);
    // Raised again on every later claim: the door opens once.
    if (!_isAllKeysClaimed) engine::PlaySoundAt(*this, OpenSound);
    _isAllKeysClaimed = true;
}

void DoorController::OnAllCharactersEntered() {
    _isEveryoneIn = true;
    ShowSprite(LevelsSettingsDef::ClosedDoorStarSprite(GetScene()));
}

void DoorController::ShowSprite(const engine::Sprite* sprite) {
    // A theme without the sprite leaves the door as the level or a setter painted it.
    if (!sprite) return;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void DoorController::EnterDoor(Character* character) {
    if (!_isAllKeysClaimed) return;
    // Whoever completes the group is known once the roster has heard of it, during the raise.
    const bool wasEveryoneIn = _isEveryoneIn;
    GameScreenEvents::CharacterEnteredDoorEvent.Raise(character);
    if (character && !wasEveryoneIn) ChimeFor(*character);
}

void DoorController::ChimeFor(const Character& character) {
    for (const auto& chimed : _chimed)
        if (chimed == &character.Owner()) return;
    const size_t step = _chimed.size();
    _chimed.emplace_back(&character.Owner());
    if (_isEveryoneIn && LastEnterSound) {
        engine::PlaySoundAt(*this, LastEnterSound);
        return;
    }
    if (!EnterSounds.empty()) engine::PlaySoundAt(*this, EnterSounds[std::min(step, EnterSounds.size() - 1)]);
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
