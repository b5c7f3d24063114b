#pragma once

namespace tagalong {

const char* Version();

// What the platform knows the game by: the window's title and the preference folder's names.
inline constexpr const char* APP_NAME = "Tagalong";
inline constexpr const char* ORGANISATION_NAME = "Tagalong";

}  // namespace tagalong
