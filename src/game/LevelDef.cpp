#include "game/LevelDef.h"

#include "engine/scene/Fields.h"

namespace tagalong {

void LevelDef::ReadFields(engine::Fields& fields) {
    fields.Read("BlockY", BlockY);
    fields.Read("Name", Name);
}

}  // namespace tagalong
