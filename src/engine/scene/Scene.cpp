#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace engine {
namespace {
// A list borrowed from one the scene keeps, so a hierarchy walk reuses its buffer; a walk started
// by a callback inside another of the same kind finds it lent out and takes a new one.
template <class T>
class SceneLentList {
public:
    explicit SceneLentList(std::vector<T>& kept) : _kept(kept), _list(std::move(kept)) { _list.clear(); }
    ~SceneLentList() {
        _list.clear();
        if (_list.capacity() >= _kept.capacity()) _kept = std::move(_list);
    }
    SceneLentList(const SceneLentList&) = delete;
    SceneLentList& operator=(const SceneLentList&) = delete;
    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    std::vector<T>& _kept;
    std::vector<T> _list;
};
}  // namespace

Scene::Scene(Clock& clock, EngineContext& context)
    : _context(context), _clock(clock), _scheduler(std::make_unique<Scheduler>(clock)) {}

Scene::Scene(Clock& clock)
    : _ownContext(std::make_unique<EngineContext>()), _context(*_ownContext), _clock(clock),
      _scheduler(std::make_unique<Scheduler>(clock)) {}

Scene::~Scene() {
    for (SceneObject* root : std::vector<SceneObject*>(_roots)) Destroy(*root);
    _frameOpen = true;   // a teardown that asks for a scene now is not answered
    FreeDestroyed();
    _scheduler->StopAll();
    _systems.clear();
}

double Scene::Time() const { return _clock.Now(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // _objects owns the object; _children and _roots hold plain pointers that must be unhooked
    // when it is deleted.
    _objects.push_back(std::make_unique<SceneObject>(this, std::move(name)));
    SceneObject& o = *_objects.back();
    if (parent) {
        o._parent = parent;
        parent->_children.push_back(&o);
        o.UpdateActiveInHierarchy(parent->ActiveInHierarchy());
    } else {
        _roots.push_back(&o);
    }
    return o;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, float rotation) {
    // Build appends to _objects, so everything from this index on belongs to it. With 40 objects
    // present, a failed build is cut back to those 40.
    const size_t mark = _objects.size();
    // While this is above zero, added components and activity changes run no callbacks. Both exits
    // must lower it, or later components would not wake.
    ++_building;
    SceneObject* root = nullptr;
    try {
        root = &objectTemplate.Build(this);
    } catch (...) {
        --_building;
        DiscardFrom(mark);
        throw;
    }
    --_building;
    // The transform is set before activation so that OnCreate and OnEnable already see the final
    // place.
    root->SetLocalPosition(position);
    root->SetLocalRotation(rotation);
    DeliverActivation(*root);
    return *root;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate) {
    const SceneObject& t = objectTemplate.Root();
    return Instantiate(objectTemplate, t.LocalPosition(), t.LocalRotation());
}

void Scene::LoadScene(const ObjectTemplate& sceneTemplate) {
    UnloadRoots();
    _pendingScene = &sceneTemplate;
    // Inside a frame the loop is still walking the old objects: they are freed with the frame's
    // other destroyed objects, and the new scene is built after them.
    if (!InFrame()) CompletePendingLoad();
}

// Destroy ignores a root that is already marked, so running this at the request and again at the
// swap queues it once.
void Scene::UnloadRoots() {
    for (SceneObject* root : std::vector<SceneObject*>(_roots))
        if (!root->SurvivesSceneLoad()) Destroy(*root);
}

void Scene::CompletePendingLoad() {
    // Teardown and creation callbacks may ask for yet another scene: it is built next.
    StageScope stage(*this);
    // The request is cleared before building, so one made by the new objects' callbacks is seen on
    // the next pass. If A's OnCreate asks for B, A is marked, then freed, and B is built.
    while (const ObjectTemplate* next = std::exchange(_pendingScene, nullptr)) {
        UnloadRoots();   // objects made after the request belonged to the old scene too
        FreeDestroyed();
        Instantiate(*next);
    }
}

void Scene::Collect(SceneObject& root, std::vector<SceneObject*>& out) const {
    // Depth-first, parents before children.
    SceneLentList stack(_collectStack);
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        out.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack->push_back(*it);
    }
}

// Can be called repeatedly: the flags let OnCreate through once and OnEnable once per enabling. A
// disabled component on an active object still gets OnCreate.
void Scene::Awaken(Component& c) {
    if (c._destroyed) return;
    if (!c._created) {
        c._created = true;
        c.OnCreate();
        _pendingStart.emplace_back(&c);
    }
    // Tested after OnCreate, which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (c._enabled && !c._enabledCalled && !c._destroyed && c._owner->ActiveInHierarchy()) {
        c._enabledCalled = true;
        c.OnEnable();
    }
}

// OnDisable answers an earlier OnEnable, so callers may pass components that were not enabled. The
// flag drops first, so a nested call does nothing.
void Scene::Disable(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    c.OnDisable();
}

void Scene::DeliverActivation(SceneObject& root) {
    SceneLentList objects(_activationList);
    Collect(root, *objects);
    for (SceneObject* o : *objects) {
        if (!o->ActiveInHierarchy() || o->_destroyed) continue;
        // Index loop: a callback may add components to its own object.
        for (size_t i = 0; i < o->_components.size(); ++i) Awaken(*o->_components[i]);
    }
}

void Scene::ComponentAdded(Component& c) {
    NoteHierarchyChanged();
    _components.push_back(&c);
    _physicsStepReceivers.push_back(&c);
    _frameReceivers.push_back(&c);
    if (_building == 0 && c._owner->ActiveInHierarchy()) Awaken(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
    NoteHierarchyChanged();
    // Before OnCreate there is nothing to deliver: Awaken reads _enabled itself when the object
    // becomes active.
    if (!c._created || c._destroyed || !c._owner->ActiveInHierarchy()) return;
    if (c._enabled) Awaken(c);
    else Disable(c);
}

void Scene::ObjectActivityChanged(SceneObject& object, bool wasActive) {
    NoteHierarchyChanged();
    if (_building > 0) return;
    if (!wasActive && object.ActiveInHierarchy()) {
        DeliverActivation(object);
    } else if (wasActive && !object.ActiveInHierarchy()) {
        SceneLentList objects(_deactivationList);
        Collect(object, *objects);
        for (SceneObject* o : *objects)
            for (size_t i = 0; i < o->_components.size(); ++i) Disable(*o->_components[i]);
    }
}

void Scene::RootAdded(SceneObject& object) {
    NoteHierarchyChanged();
    _roots.push_back(&object);
}
void Scene::RootRemoved(SceneObject& object) {
    NoteHierarchyChanged();
    std::erase(_roots, &object);
}

void Scene::Destroy(SceneObject& object) {
    if (object._destroyed || object._scene != this) return;
    NoteHierarchyChanged();
    SceneLentList objects(_destroyList);
    Collect(object, *objects);
    for (SceneObject* o : *objects) o->_destroyed = true;
    _destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyed || component.GetScene() != this) return;
    NoteHierarchyChanged();
    _destroyComponentQueue.push_back(&component);
    component._destroyed = true;
}

void Scene::RunStarts() {
    if (_pendingStart.empty()) return;
    if (_pendingStart.size() == _pendingStartWaiting && _pendingStartCheckedAt == _hierarchyVersion) return;
    StageScope stage(*this);
    _pendingStartScratch.clear();
    _pendingStartScratch.swap(_pendingStart);
    for (size_t i = 0; i < _pendingStartScratch.size(); ++i) {
        Component* c = _pendingStartScratch[i].Get();
        if (!c || c->_destroyed || c->_started) continue;
        if (!c->IsActiveAndEnabled()) {
            _pendingStart.push_back(_pendingStartScratch[i]);   // starts when it is first enabled
            continue;
        }
        c->_started = true;
        c->OnStart();
    }
    _pendingStartScratch.clear();
    _pendingStartWaiting = _pendingStart.size();   // those added by the starts above are new: not skipped
    for (const Ref<Component>& pending : _pendingStart)
        if (const Component* c = pending.Get(); c && !c->_started && c->IsActiveAndEnabled()) _pendingStartWaiting = 0;
    _pendingStartCheckedAt = _hierarchyVersion;
}

void Scene::RunPhysicsStep() {
    StageScope stage(*this);
    bool dropped = false;
    const size_t count = _physicsStepReceivers.size();   // not those added by the callbacks
    for (size_t i = 0; i < count; ++i) {
        Component* c = _physicsStepReceivers[i];
        if (!c->_started || !c->IsActiveAndEnabled()) continue;
        c->OnPhysicsStep();
        dropped |= !c->_hasPhysicsStepCallback;
    }
    if (dropped) std::erase_if(_physicsStepReceivers, [](const Component* c) { return !c->_hasPhysicsStepCallback; });
    for (auto& s : _systems) s->BeforeWorldStep(PHYSICS_STEP);
    for (auto& s : _systems) s->WorldStep(PHYSICS_STEP);
    ++_physicsStepCount;
    _scheduler->ResumeAfterPhysicsStep();
}

void Scene::RunFrameCallbacks(double dt) {
    StageScope stage(*this);
    _frameDeltaTime = dt;
    RunStarts();
    bool dropped = false;
    const size_t count = _frameReceivers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _frameReceivers[i];
        if (!c->_started || !c->IsActiveAndEnabled()) continue;
        c->OnFrame();
        dropped |= !c->_hasFrameCallback;
    }
    if (dropped) std::erase_if(_frameReceivers, [](const Component* c) { return !c->_hasFrameCallback; });
    _scheduler->ResumeTimedAndTasks();
    for (auto& s : _systems) s->AfterFrameCallbacks(dt);
}

void Scene::RunEndOfFrame() {
    {
        StageScope stage(*this);
        // Routines go first so that whatever they destroy is freed in this same frame, and a scene
        // they ask for is built in it.
        _scheduler->ResumeEndOfFrame();
        FreeDestroyed();
        CompletePendingLoad();
    }
    _frameOpen = false;
    // Raised last, so callbacks during the end of the frame still read the current frame's number.
    ++_frameCount;
}

void Scene::Quit() {
    StageScope stage(*this);
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Being enabled or active is not required: whatever received OnCreate is told of the quit.
        if (c && c->_created && !c->_destroyed) c->OnApplicationQuit();
    }
}

void Scene::CompleteDestruction() {
    FreeDestroyed();
    // Inside a frame the memory is freed at once, but a pending scene still waits for
    // RunEndOfFrame.
    if (!InFrame()) CompletePendingLoad();
}

void Scene::FreeDestroyed() {
    if (_destroyQueue.empty() && _destroyComponentQueue.empty()) return;
    NoteHierarchyChanged();
    StageScope stage(*this);   // a scene load asked for by a teardown waits for this pass
    // Teardown callbacks may destroy more; loop until nothing is left.
    while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
        SceneLentList components(_freeComponents);
        components->assign(_destroyComponentQueue.begin(), _destroyComponentQueue.end());   // both keep their buffers
        _destroyComponentQueue.clear();
        for (Component* c : *components) {
            Disable(*c);
            if (c->_created) c->OnTeardown();
            c->_subscriptions.Clear();
            _scheduler->StopAllOf(*c);
        }
        SceneLentList roots(_freeRoots);
        roots->assign(_destroyQueue.begin(), _destroyQueue.end());   // both keep their buffers
        _destroyQueue.clear();
        SceneLentList objects(_freeObjects);
        for (SceneObject* root : *roots) {
            const size_t first = objects->size();
            SceneLentList tree(_freeTree);
            Collect(*root, *tree);
            for (SceneObject* o : *tree)   // an object destroyed with an ancestor is taken once
                if (!o->_teardownDone) {
                    o->_teardownDone = true;
                    objects->push_back(o);
                }
            for (size_t i = first; i < objects->size(); ++i)
                for (auto& c : (*objects)[i]->_components) {
                    c->_destroyed = true;
                    Disable(*c);
                }
            for (size_t i = first; i < objects->size(); ++i)
                for (auto& c : (*objects)[i]->_components) {
                    if (c->_created) c->OnTeardown();
                    c->_subscriptions.Clear();
                    _scheduler->StopAllOf(*c);
                }
        }
        // Unhook before deleting so no list holds a dangling pointer.
        DropDestroyedReceivers();
        for (Component* c : *components) {
            auto& owned = c->_owner->_components;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        DeleteObjects(*objects);
    }
}

void Scene::DropDestroyedReceivers() {
    const auto destroyed = [](const Component* c) { return c->_destroyed; };
    std::erase_if(_components, destroyed);
    std::erase_if(_physicsStepReceivers, destroyed);
    std::erase_if(_frameReceivers, destroyed);
}

void Scene::DeleteObjects(const std::vector<SceneObject*>& objects) {
    if (objects.empty()) return;
    NoteHierarchyChanged();
    for (SceneObject* o : objects) {
        if (o->_parent && !o->_parent->_destroyed) std::erase(o->_parent->_children, o);
        if (!o->_parent) std::erase(_roots, o);
    }
    // One pass over the scene's objects, however many go; they are freed children first.
    SceneLentList doomed(_doomed);
    doomed->reserve(objects.size());
    size_t kept = 0;
    for (auto& o : _objects) {
        if (o->_teardownDone) doomed->push_back(std::move(o));
        else _objects[kept++] = std::move(o);
    }
    _objects.resize(kept);
    while (!doomed->empty()) doomed->pop_back();
}

void Scene::DiscardFrom(size_t firstObject) {
    NoteHierarchyChanged();
    std::vector<SceneObject*> objects;
    for (size_t i = firstObject; i < _objects.size(); ++i) objects.push_back(_objects[i].get());
    for (SceneObject* o : objects) {
        o->_destroyed = true;
        for (auto& c : o->_components) c->_destroyed = true;
    }
    const auto discarded = [](const Component* c) { return c->_destroyed && c->_owner->_destroyed; };
    std::erase_if(_components, discarded);
    std::erase_if(_physicsStepReceivers, discarded);
    std::erase_if(_frameReceivers, discarded);
    for (SceneObject* o : objects) {
        if (o->_parent && !o->_parent->_destroyed) std::erase(o->_parent->_children, o);
        if (!o->_parent) std::erase(_roots, o);
    }
    _objects.resize(firstObject);
}

// Names need not be unique: the earliest created match wins, found by a linear scan.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_destroyed && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
