#include "game/ClaimKeyCommand.h"

#include "core/GameScreenEvents.h"

namespace tagalong {

void ClaimKeyCommand::Execute() { GameScreenEvents::KeyClaimedEvent.Raise(); }

}  // namespace tagalong
