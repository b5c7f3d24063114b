#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/LiveObject.h"

namespace engine {

class Component;
class Scene;
class ObjectTemplate;

// A node of the scene: name, active flag, layer, transform, parent and children, components.
// Objects live in a Scene (or, inert, inside an ObjectTemplate); the scene owns them.
class SceneObject : public LiveObject {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Transform. Rotation is in degrees around the view axis; world values go through the parents.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;       // local point of this object to world
    Vec3 InverseTransformPoint(Vec3 world) const;

    SceneObject* Parent() const { return _parent; }
    void SetParent(SceneObject* parent);          // keeps the local transform
    const std::vector<SceneObject*>& Children() const { return _children; }
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Scene* GetScene() const { return _scene; }
    bool IsInert() const { return _scene == nullptr; }    // part of a template, never run
    bool IsDestroyed() const { return _destroyed; }        // destruction requested
    bool SurvivesSceneLoad() const { return _survivesSceneLoad; }
    void MarkSurvivesSceneLoad();                           // with all children
    const ObjectTemplate* Template() const { return _template; }  // set on a template's inert root

private:
    friend class Scene;
    friend class ObjectTemplate;
    friend class ObjectBuilder;
    void UpdateActiveInHierarchy(bool parentActive);

    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;   // cached: own flag and every parent's
    bool _destroyed = false;
    bool _teardownDone = false;
    bool _survivesSceneLoad = false;
    int _layer = 0;
    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    const ObjectTemplate* _template = nullptr;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (auto* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
