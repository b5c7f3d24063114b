#pragma once

namespace engine {

// Makes the widget components known to templates by their type names.
void RegisterGuiComponents();

}  // namespace engine
