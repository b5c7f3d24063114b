#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AnimatorDef;
class SpriteRenderer;
struct Sprite;

// The animation state machine of a character: it receives named triggers ("IdleEvent",
// "RunEvent", "JumpEvent") and moves between states of frame clips, showing the current frame on
// the sprite renderer of its object. States and transitions come from an AnimatorDef asset; a
// palette, when given, shows the same frames in another palette of their pixel-art file.
class Animator : public Component {
public:
    const AnimatorDef* controller = nullptr;
    std::string palette;

    // Takes the first matching transition at once; a trigger nothing answers is dropped.
    void SetTrigger(std::string_view trigger);
    const std::string& LastTrigger() const { return _lastTrigger; }
    int TriggerCount(std::string_view trigger) const;

    const std::string& CurrentState() const;   // "" without a controller
    int CurrentFrame() const { return _frame; }
    const Sprite* CurrentSprite() const;

    void ReadFields(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Enter(int state);
    void Show();
    void BuildClips(Fields* fields);

    std::string _lastTrigger;
    std::vector<std::pair<std::string, int>> _counts;   // per trigger, for tests and the trace
    std::vector<std::vector<const Sprite*>> _clips;     // frames per state, in the animator's palette
    int _state = -1;
    int _frame = 0;
    double _stateTime = 0;
};

}  // namespace engine
