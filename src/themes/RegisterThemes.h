#pragma once

namespace tagalong {

// The theme assets, the manager and the setters.
void RegisterThemeComponents();

}  // namespace tagalong
