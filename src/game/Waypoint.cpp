#include "game/Waypoint.h"

#include "engine/scene/Fields.h"

namespace tagalong {

void Waypoint::ReadFields(engine::Fields& fields) {
    fields.Read("Order", Order);
    fields.Read("Jump", Jump);
    fields.Read("Wait", Wait);
    fields.Read("WaitForBots", WaitForBots);
    if (Wait < 0) fields.Fail("Wait", "expected seconds, 0 or more");
}

}  // namespace tagalong
