#include "game/GhostManager.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/CharactersManager.h"
#include "game/LevelDef.h"
#include "game/LoadedLevel.h"

namespace tagalong {
namespace {

std::string LevelFile(const LoadedLevel& level) {
    const engine::ObjectTemplate* file = level.level ? level.level->Owner().Template() : nullptr;
    return file ? file->File() : std::string();
}

}  // namespace

std::filesystem::path GhostManager::Folder() const {
    const engine::Preferences& prefs = GetScene()->Context().Prefs();
    return prefs.SavesToFile() ? prefs.File().parent_path() / FOLDER_NAME : std::filesystem::path();
}

void GhostManager::ReadFields(engine::Fields& fields) { fields.Read("Ghost", Ghost); }

void GhostManager::OnStart() {
    _recording.points.reserve(GhostRun::MAX_POINTS);
    if (engine::SceneObject* ghost = Ghost.Get()) {
        _ghostSprite = ghost->GetComponentInChildren<engine::SpriteRenderer>(true);
        _ghostAnimator = ghost->GetComponentInChildren<engine::Animator>(true);
        ghost->SetActive(false);
    }
    _ghostOn = GameData::Of(*GetScene()).GhostShown();
    _prefsListener = GetScene()->Context().Prefs().AddListener([this](std::string_view key, const nlohmann::json& value) {
        if (key == SHOWN_KEY) _ghostOn = !(value.is_number_integer() && value == 0);
    });
    GameScreenEvents::LevelLoadedEvent.Subscribe<&GhostManager::OnLevelLoaded>(this);
    GameScreenEvents::AllCharactersEnteredDoor.Subscribe<&GhostManager::OnAllCharactersEntered>(this);
    GameScreenEvents::FinishGameEvent.Subscribe<&GhostManager::OnFinished>(this);
    GameScreenEvents::RestartedGameEvent.Subscribe<&GhostManager::Stop>(this);
    GameScreenEvents::GameExitEvent.Subscribe<&GhostManager::Stop>(this);
}

void GhostManager::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& level) {
    Stop();
    if (!level) return;
    _recording.level = LevelFile(*level);
    if (_recording.level.empty()) return;
    _playing = true;
    _loadedAtStep = GetScene()->PhysicsStepCount();
    const std::filesystem::path folder = Folder();
    if (folder.empty()) return;   // kept even while hidden: the setting may show it at any moment
    const std::filesystem::path file = GhostRun::FileFor(folder, _recording.level);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string problem;
    _shown = GhostRun::Load(file, _recording.level, problem);
    if (!_shown) engine::Log::Warning("The best run '" + file.string() + "' " + problem + "; no ghost for this level");
}

void GhostManager::OnAllCharactersEntered() {
    if (_playing && _allInAtStep < 0) _allInAtStep = GetScene()->PhysicsStepCount();
}

void GhostManager::OnFinished() {
    if (!_playing || _allInAtStep < 0) return Stop();   // skipped: no run to the door
    _recording.seconds = static_cast<double>(_allInAtStep - _loadedAtStep) * engine::Scene::PHYSICS_STEP;
    const std::filesystem::path folder = Folder();
    if (!folder.empty() && !_recording.points.empty()) {
        const std::filesystem::path file = GhostRun::FileFor(folder, _recording.level);
        std::string problem;
        const std::optional<GhostRun> saved = GhostRun::Load(file, _recording.level, problem);
        if (!saved || _recording.seconds < saved->seconds) {
            const bool kept = _recording.Save(file, problem);
            // A full disk or a read-only folder is said once, until a run is kept again.
            if (!kept && !_saveFailing)
                engine::Log::Warning("Cannot keep best runs in '" + folder.string() + "' (" + problem + "); playing on without");
            _saveFailing = !kept;
        }
    }
    Stop();
}

void GhostManager::OnTeardown() {
    if (_prefsListener >= 0) GetScene()->Context().Prefs().RemoveListener(_prefsListener);
    _prefsListener = -1;
}

void GhostManager::Stop() {
    _playing = false;
    _allInAtStep = -1;
    _recording.points.clear();
    _shown.reset();
    _ghostState = nullptr;
    if (engine::SceneObject* ghost = Ghost.Get()) ghost->SetActive(false);
}

void GhostManager::OnPhysicsStep() {
    if (!_playing) return;
    const long steps = GetScene()->PhysicsStepCount() - _loadedAtStep;
    Record(steps);
    Show(steps);
}

void GhostManager::Record(long steps) {
    if (steps % GhostRun::STEPS_PER_POINT != 0 || _recording.points.size() >= GhostRun::MAX_POINTS || _allInAtStep >= 0) return;
    if (!_roster) _roster = GetScene()->FindComponent<CharactersManager>();
    const PlayerController* player = _roster ? _roster->GetPlayer() : nullptr;
    if (player) _recording.points.push_back(player->Owner().Position().xy());
    else if (!_recording.points.empty()) _recording.points.push_back(_recording.points.back());
}

void GhostManager::Show(long steps) {
    engine::SceneObject* ghost = Ghost.Get();
    if (!ghost || !_shown) return;
    const std::optional<engine::Vec2> at = _shown->At(steps);
    if (!at || !_ghostOn) {
        ghost->SetActive(false);   // the best run was in by now
        return;
    }
    const engine::Vec2 moved = *at - _ghostAt;
    _ghostAt = *at;
    if (!ghost->ActiveSelf()) {
        ghost->SetActive(true);
        _ghostState = nullptr;
    }
    ghost->SetPosition({at->x, at->y, ghost->Position().z});
    if (engine::SpriteRenderer* sprite = _ghostSprite.Get()) {
        if (moved.x > 0.001f) sprite->flipX = false;
        else if (moved.x < -0.001f) sprite->flipX = true;
    }
    const char* state = std::abs(moved.y) > 0.02f ? Character::JUMP_TRIGGER
                        : std::abs(moved.x) > 0.005f ? Character::RUN_TRIGGER
                                                     : Character::IDLE_TRIGGER;
    if (state != _ghostState) {
        _ghostState = state;
        if (engine::Animator* animator = _ghostAnimator.Get()) animator->SetTrigger(state);
    }
}

}  // namespace tagalong
