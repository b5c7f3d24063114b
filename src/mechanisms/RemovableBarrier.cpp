#include "mechanisms/RemovableBarrier.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void RemovableBarrier::ReadFields(engine::Fields& fields) { fields.Read("RemoveSound", RemoveSound); }

void RemovableBarrier::Execute() {
    if (Owner().IsDestroyed()) return;
    engine::PlaySoundAt(*this, RemoveSound);
    GetScene()->Destroy(Owner());
}

}  // namespace tagalong
