#pragma once
#include "engine/scene/SceneObject.h"

namespace tagalong {

// The component of the child of that name, for a screen that finds the parts of a row or a cell
// made from a template; none if either is missing.
template <class T>
T* ChildComponent(const engine::SceneObject& root, const char* name) {
    const engine::SceneObject* child = root.FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace tagalong
