/*
 * Reads a duration through the shared limits, with a stricter check on request.
 */
#include "mechanisms/ReadSeconds.h"

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace tagalong {

void ReadSeconds(engine::Fields& fields, std::string_view name, float& out, bool positive) {
    fields.Read(name, out, engine::limits::SECONDS);
    // Negated so that NaN fails too.
    if (positive && !(out > 0)) fields.Fail(name, "expected a number of seconds above 0");
}

}  // namespace tagalong
