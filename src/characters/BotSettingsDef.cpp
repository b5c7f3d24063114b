#include "characters/BotSettingsDef.h"

namespace tagalong {

void BotSettingsDef::ReadFields(engine::Fields& fields) {
    CharacterSettingsDef::ReadFields(fields);
    fields.Read("CopyDistance", CopyDistance);
    fields.Read("MinFollowDistance", MinFollowDistance);
    fields.Read("MinCountdownToJump", MinCountdownToJump);
    fields.Read("MaxCountdownToJump", MaxCountdownToJump);
    fields.Read("StopJumpCountdown", StopJumpCountdown);
    fields.Read("BoxCastOrigin", BoxCastOrigin);
    fields.Read("BoxCastSize", BoxCastSize);
}

}  // namespace tagalong
