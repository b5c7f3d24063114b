/*
 * Reads a bot's settings, the base character fields first and then those for following, jumping
 * obstacles and climbing. Each value is read together with a limit constant for its kind, such as
 * a distance, a time or a size.
 */
#include "characters/BotSettingsDef.h"

#include "engine/math/Limits.h"

namespace tagalong {

void BotSettingsDef::ReadFields(engine::Fields& fields) {
    CharacterSettingsDef::ReadFields(fields);
    fields.Read("CopyDistance", CopyDistance, engine::limits::DISTANCE);
    fields.Read("MinFollowDistance", MinFollowDistance, engine::limits::DISTANCE);
    fields.Read("MinCountdownToJump", MinCountdownToJump, engine::limits::SECONDS);
    fields.Read("MaxCountdownToJump", MaxCountdownToJump, engine::limits::SECONDS);
    fields.Read("StopJumpCountdown", StopJumpCountdown, engine::limits::SECONDS);
    fields.Read("BoxCastOrigin", BoxCastOrigin, engine::limits::OFFSET);
    fields.Read("BoxCastSize", BoxCastSize, engine::limits::SIZE);
}

}  // namespace tagalong
