#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// Keeps its object, with all its children, alive across scene loads: the managers live as long as
// the process.
class DontDestroyOnLoad : public engine::Component {
protected:
    void OnCreate() override { Owner().MarkSurvivesSceneLoad(); }
};

}  // namespace tagalong
