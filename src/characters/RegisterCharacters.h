#pragma once

namespace tagalong {

// Makes the character components and definition assets known to templates and asset files.
void RegisterCharacterComponents();

}  // namespace tagalong
