#pragma once
#include <array>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Ref.h"
#include "characters/Decoration.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace tagalong {

class KinematicPlatformController;

// Dust at a character's feet: a puff to both sides when it lands, a spray the way it was running
// when it turns round at a run. Placed on the character's sprite object (its position is the
// feet); it only watches the movement, drawn from a few puffs kept for the character's life.
class DustPuffs : public engine::Renderable {
public:
    std::vector<const engine::Sprite*> LandFrames;
    std::vector<const engine::Sprite*> TurnFrames;   // drawn spraying to the right
    float FrameSeconds = 0.06f;
    float LandingSpeed = 3;   // slower touchdowns (a step onto a head) raise no dust
    float TurnSpeed = 3;      // what counts as running, either way

    static constexpr int POOL = 4;   // puffs at once; a new one takes the oldest's place
    int PuffsShowing() const;
    void ReadFields(engine::Fields& fields) override;
    void DrawWorld(engine::Renderer& renderer, const engine::View& view) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    struct Puff {
        const std::vector<const engine::Sprite*>* frames = nullptr;   // none: free
        engine::Vec2 at;
        bool mirrored = false;
        float age = 0;
    };
    void Start(const std::vector<const engine::Sprite*>& frames, bool mirrored);
    float Lifetime(const Puff& puff) const;

    static constexpr int RUN_STEPS = 4;    // steps at a run before a reversal is a turn
    static constexpr int TURN_GAP = 5;     // steps of slowing down that still make a turn

    engine::Ref<const KinematicPlatformController> _movement;
    engine::Ref<engine::SpriteRenderer> _character;
    PaletteMatch _palette;
    std::array<Puff, POOL> _puffs;
    bool _wasGrounded = true;   // a spawn is no landing
    float _fallSpeed = 0;       // at the last step in the air
    int _runHeading = 0;        // -1 left, 1 right, 0 not running
    int _runSteps = 0;
    int _slowSteps = 0;
};

}  // namespace tagalong
