/*
 * Loads a waypoint's settings and limits its numbers; Order may be negative, so a point can come
 * before those left at 0.
 */
#include "game/Waypoint.h"

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace tagalong {

void Waypoint::ReadFields(engine::Fields& fields) {
    fields.Read("Order", Order, {-engine::limits::COUNT.max, engine::limits::COUNT.max});
    fields.Read("Jump", Jump);
    fields.Read("Wait", Wait, engine::limits::SECONDS);
    fields.Read("WaitForBots", WaitForBots);
}

}  // namespace tagalong
