#pragma once
#include "engine/scene/Component.h"

namespace engine {
class SoundClip;
}

namespace tagalong {

// A barrier that an action list takes out of the level (a button, a trigger area).
class RemovableBarrier : public engine::Component {
public:
    const engine::SoundClip* RemoveSound = nullptr;

    void Execute();   // destroys the barrier's object
    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
