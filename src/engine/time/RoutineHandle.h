#pragma once
#include <cstdint>

namespace engine {

// Identifies one started routine. Stopping a stopped or finished routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;   // 0: no routine; slot and generation
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
