#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float c = std::cos(degrees * DEG_TO_RAD), s = std::sin(degrees * DEG_TO_RAD);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

SceneObject::SceneObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, newest last-in first-out, so that they can still see their object.
    while (!_components.empty()) _components.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
    // Under an inactive parent the own flag changes but the effective state does not, so the scene
    // hears nothing.
    if (_scene && was != _activeInHierarchy) _scene->ObjectActivityChanged(*this, was);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto* child : _children) child->UpdateActiveInHierarchy(_activeInHierarchy);
}

Vec3 SceneObject::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(Vec3 world) {
    // The local position is measured in the parent's space, so this object's own rotation and
    // scale play no part.
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float SceneObject::Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }

Vec3 SceneObject::LossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (5, 2, 0).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    Vec3 mine = Rotate(scaled, _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(mine) : mine;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps of TransformPoint in reverse, outermost parent first. An axis with zero
    // scale cannot be undone and yields 0.
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 v = Rotate(inParent - _localPosition, -_localRotation);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safe(v.x, _localScale.x), safe(v.y, _localScale.y), safe(v.z, _localScale.z)};
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsDescendantOf(*this)) return;   // would make a cycle
    const bool was = _activeInHierarchy;
    if (_parent) std::erase(_parent->_children, this);
    else if (_scene) _scene->RootRemoved(*this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    else if (_scene) _scene->RootAdded(*this);
    // Must follow the relinking, as the cached state now depends on the new parent.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
    if (_scene) _scene->NoteHierarchyChanged();
    if (_scene && was != _activeInHierarchy) _scene->ObjectActivityChanged(*this, was);
}

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const SceneObject* at = this;
    // Takes one name per round and descends into the first live child that matches, without going
    // back to try a namesake. An empty path returns null, and "a/" finds the same child as "a".
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const SceneObject* found = nullptr;
        for (auto* child : at->_children)
            if (!child->_destroyed && child->_name == part) {
                found = child;
                break;
            }
        if (!found) return nullptr;
        at = found;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; the component itself stays where it is, so the
    // reference remains valid. The argument must not be null.
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    if (_scene) _scene->ComponentAdded(c);
    return c;
}

void SceneObject::MarkSurvivesSceneLoad() {
    SceneObject* root = this;
    while (root->_parent) root = root->_parent;   // a survivor keeps its whole tree
    root->_survivesSceneLoad = true;
}

}  // namespace engine
