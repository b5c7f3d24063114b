#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

// Writes where the characters are to the trace ten times a game second, so that a trace shows how
// they moved: {"kind":"characters","Player":[x,y],"Ember":[x,y],...}, in the order given. It only
// reads positions, and does nothing while no trace is written.
class CharacterTrace : public engine::Component {
public:
    static constexpr double INTERVAL = 0.1;   // game seconds between two lines

    std::vector<engine::Ref<engine::SceneObject>> characters;

protected:
    void OnFrame() override;

private:
    double _nextLineAt = 0;
};

}  // namespace tagalong
