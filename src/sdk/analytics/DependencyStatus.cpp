/*
 * Translates dependency statuses to their names and back through one table, so both directions
 * agree; a new status needs a row here.
 */
#include "sdk/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace sdk::analytics {
namespace {

constexpr std::array<std::pair<DependencyStatus, const char*>, 6> NAMES = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::Outdated, "Outdated"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::Failed, "Failed"},
}};

}  // namespace

const char* NameOf(DependencyStatus status) {
    for (const auto& [value, name] : NAMES)
        if (value == status) return name;
    // A status without a row still gets a usable, non-null name.
    return "Failed";
}

std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (name == text) return value;
    // The comparison is exact, so "available" finds nothing.
    return std::nullopt;
}

}  // namespace sdk::analytics
