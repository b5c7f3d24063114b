#pragma once
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

// The component a setter re-skins, on the setter's own object; none after one error line naming
// the object, since a setter placed without it is a mistake of the scene's author.
template <class T>
T* SetterComponent(const engine::Component& setter, std::string_view setterName, std::string_view componentName) {
    T* component = setter.GetComponent<T>();
    if (!component)
        engine::Log::Error(std::string(setterName) + " on '" + setter.Owner().Name() + "' finds no " +
                           std::string(componentName) + " on its object");
    return component;
}

}  // namespace tagalong
