#pragma once

namespace tagalong {

// Makes the start-up components known to templates.
void RegisterCoreComponents();

}  // namespace tagalong
