#pragma once

namespace tagalong {

// Makes every component type and definition asset of the game known to templates and asset files.
void RegisterTypes();

}  // namespace tagalong
