#pragma once

namespace tagalong {

// The movers, trigger relays, barrier and button of the levels, and the operations action lists call.
void RegisterMechanismsComponents();

}  // namespace tagalong
