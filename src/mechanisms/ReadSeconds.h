#pragma once
#include <string_view>

namespace engine {
class Fields;
}

namespace tagalong {

// A duration field of a mover: seconds, 0 to an hour (above 0 when `positive`).
void ReadSeconds(engine::Fields& fields, std::string_view name, float& out, bool positive = false);

}  // namespace tagalong
