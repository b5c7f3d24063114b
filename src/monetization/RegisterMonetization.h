#pragma once

namespace tagalong {

void RegisterMonetizationComponents();

}  // namespace tagalong
