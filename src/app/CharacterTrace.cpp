/*
 * Samples the x and y of the listed objects into one trace line whenever a line is due.
 */
#include "app/CharacterTrace.h"

#include "engine/log/Trace.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void CharacterTrace::OnFrame() {
    if (!engine::Trace::Active() || GetScene()->Time() + 1e-9 < _nextLineAt) return;
    // Steps from the due time, so a line due at 0.1 but written at 0.116 leaves the next at 0.2.
    _nextLineAt += INTERVAL;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& character : characters)
        if (const engine::SceneObject* object = character.Get()) {
            const engine::Vec3 at = object->Position();
            fields[object->Name()] = {at.x, at.y};
        }
    engine::Trace::Write("characters", fields);
}

}  // namespace tagalong
