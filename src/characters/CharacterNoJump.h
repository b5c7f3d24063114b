#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// A placeholder character that does nothing by itself.
class CharacterNoJump : public engine::Component {
protected:
    void OnStart() override {}
    void OnFrame() override {}
};

}  // namespace tagalong
