#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "core/GameData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/GhostRun.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace tagalong {

class CharactersManager;
class LoadedLevel;

// Records the player's way through every level and, when a level is played again, shows the best
// run on it as a faint figure running alongside. It only draws: nothing of the play depends on it.
// A run to the door that beats the saved one replaces it; a level skipped with a video records none.
class GhostManager : public engine::Component {
public:
    static constexpr const char* SHOWN_KEY = GameData::GHOST_KEY;   // preference: 0 shows no ghost
    static constexpr const char* FOLDER_NAME = "ghosts";     // beside the preference file

    engine::Ref<engine::SceneObject> Ghost;   // the figure, kept inactive while no run is shown

    // Where best runs are kept; empty when the preferences live in memory only (nothing is kept).
    std::filesystem::path Folder() const;
    const GhostRun* Shown() const { return _shown ? &*_shown : nullptr; }
    const GhostRun& Recording() const { return _recording; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTeardown() override;

private:
    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& level);
    void OnAllCharactersEntered();
    void OnFinished();
    void Stop();
    void Record(long steps);
    void Show(long steps);

    engine::Ref<CharactersManager> _roster;
    engine::Ref<engine::SpriteRenderer> _ghostSprite;
    engine::Ref<engine::Animator> _ghostAnimator;
    GhostRun _recording;
    std::optional<GhostRun> _shown;
    bool _playing = false;
    long _loadedAtStep = 0;
    long _allInAtStep = -1;
    const char* _ghostState = nullptr;   // the animator trigger last fired
    bool _saveFailing = false;
    bool _ghostOn = true;        // the setting, followed the moment it is written
    int _prefsListener = -1;
    engine::Vec2 _ghostAt;
};

}  // namespace tagalong
