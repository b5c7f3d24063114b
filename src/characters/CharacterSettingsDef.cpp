#include "characters/CharacterSettingsDef.h"

namespace tagalong {

void CharacterSettingsDef::ReadFields(engine::Fields& fields) {
    fields.Read("CharacterSize", CharacterSize);
    fields.Read("OverlapBoxSize", OverlapBoxSize);
    fields.Read("CheckUpCharacterPoint", CheckUpCharacterPoint);
}

}  // namespace tagalong
