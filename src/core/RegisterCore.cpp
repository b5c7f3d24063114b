/*
 * Enters two component classes in the registry under string keys, which renaming a class in C++
 * leaves unchanged.
 */
#include "core/RegisterCore.h"

#include "core/DontDestroyOnLoad.h"
#include "core/Init.h"
#include "engine/scene/ComponentRegistry.h"

namespace tagalong {

void RegisterCoreComponents() {
    engine::ComponentRegistry::Register<Init>("Init");
    engine::ComponentRegistry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
}

}  // namespace tagalong
