/*
 * Loads the character geometry from an asset's fields, passing the shared size range for both
 * extents and the offset range for the point.
 */
#include "characters/CharacterSettingsDef.h"

#include "engine/math/Limits.h"

namespace tagalong {

void CharacterSettingsDef::ReadFields(engine::Fields& fields) {
    fields.Read("CharacterSize", CharacterSize, engine::limits::SIZE);
    fields.Read("OverlapBoxSize", OverlapBoxSize, engine::limits::SIZE);
    fields.Read("CheckUpCharacterPoint", CheckUpCharacterPoint, engine::limits::OFFSET);
}

}  // namespace tagalong
