#include "app/RegisterTypes.h"

#include "core/RegisterCore.h"
#include "game/RegisterGame.h"

namespace tagalong {

void RegisterTypes() {
    RegisterCoreComponents();
    RegisterGameComponents();
}

}  // namespace tagalong
