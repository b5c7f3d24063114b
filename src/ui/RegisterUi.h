#pragma once

namespace tagalong {

// Makes the user interface's components known to templates.
void RegisterUiComponents();

}  // namespace tagalong
