#pragma once
#include <optional>
#include <string_view>

namespace sdk::analytics {

// What the SDK's dependency check found. Only Available lets the SDK be used.
enum class DependencyStatus { Available, Missing, Outdated, Disabled, Updating, Failed };

// The SDK's own name of a status: "Available", "Missing", ...
const char* NameOf(DependencyStatus status);
// The status of that name; none for any other text.
std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name);

}  // namespace sdk::analytics
