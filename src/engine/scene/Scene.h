#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/random/Random.h"
#include "engine/scene/DisplaySettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Clock;
class EngineContext;
class ObjectTemplate;
class Scheduler;

// The loaded scene: owns its scene objects, delivers the component callbacks, owns the systems
// and the routine scheduler.
class Scene {
public:
    // `context` holds the content the scene's objects are built from and must outlive the scene; a
    // scene made without one makes its own.
    Scene(Clock& clock, EngineContext& context);
    explicit Scene(Clock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a new root object from a template; its components' creation callbacks run here.
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, float rotation);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate);   // at the template's own transform
    // Unloads every root not marked to survive, then builds the scene template's objects. Asked
    // for during a frame, the old roots are destroyed at once (their callbacks stop, their teardown
    // waits) and the swap completes at the frame's end, after the other destruction; the template
    // must live until then (loaded templates live for the process). The last request of a frame wins.
    void LoadScene(const ObjectTemplate& sceneTemplate);

    // Destruction completes at the end of the frame, children included.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // The first component of type T on an active object, in order of creation.
    template <class T>
    T* FindComponent() const;
    template <class T>
    void FindComponents(std::vector<T*>& out) const;
    SceneObject* FindObject(std::string_view name) const;   // an active object by name
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    // Counts changes of which objects and components take part: created, destroyed, enabled,
    // activated, moved to another parent. What is collected from the scene stays valid while it holds.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyChanged() { ++_hierarchyVersion; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;
    const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return _systems; }

    EngineContext& Context() { return _context; }
    // State a layer above keeps with the scene, one T (default-constructible) per scene, made on
    // first use: what the game's managers are found by, say.
    template <class T>
    T& State();

    Scheduler& GetScheduler() { return *_scheduler; }
    // The game's random source, seeded by the program (--seed), so a run with a fixed seed repeats.
    Random& GetRandom() { return _random; }
    DisplaySettings& GetDisplaySettings() { return _displaySettings; }
    const DisplaySettings& GetDisplaySettings() const { return _displaySettings; }
    Clock& GetClock() { return _clock; }
    double Time() const;                                   // game seconds since the clock started
    double FrameDeltaTime() const { return _frameDeltaTime; }
    static constexpr double PHYSICS_STEP = 0.02;
    long FrameCount() const { return _frameCount; }
    long PhysicsStepCount() const { return _physicsStepCount; }

    // A paused world takes no physics steps: bodies, physics-step callbacks, the tweens and routines
    // that wait on steps all hold still, and pick up where they were when it resumes. Frames, the
    // interface and timed waits go on.
    void SetWorldPaused(bool paused) { _worldPaused = paused; }
    bool WorldPaused() const { return _worldPaused; }
    // A second hold of the world, for whatever covers the game from outside it (a full-screen ad):
    // the world steps only while neither holds it, so lifting this one never ends a pause.
    void SetWorldHeld(bool held) { _worldHeld = held; }
    bool WorldHeld() const { return _worldHeld; }

    // Stages of the frame loop, in order. FrameLoop calls them; tests may too. BeginFrame opens a
    // frame that RunEndOfFrame closes; a stage called alone counts as a frame while it runs.
    void BeginFrame() { _frameOpen = true; }
    void RunStarts();
    void RunPhysicsStep();          // callbacks, systems' world step, routines waiting for it
    void RunFrameCallbacks(double dt);
    void RunEndOfFrame();           // routines waiting for the end of frame, then destruction
    void Quit();                    // application-quit callbacks

    // Used by the object builder and by SceneObject.
    void ComponentAdded(Component& c);
    void ComponentEnabledChanged(Component& c);
    void ObjectActivityChanged(SceneObject& object, bool wasActive);
    void RootAdded(SceneObject& object);
    void RootRemoved(SceneObject& object);
    void CompleteDestruction();

private:
    void DeliverActivation(SceneObject& root);   // creation and enable callbacks of a subtree
    void Awaken(Component& c);
    void Disable(Component& c);
    void Collect(SceneObject& root, std::vector<SceneObject*>& out) const;
    void DiscardFrom(size_t firstObject);
    void DeleteObjects(const std::vector<SceneObject*>& objects);
    void FreeDestroyed();
    void UnloadRoots();
    void CompletePendingLoad();
    void DropDestroyedReceivers();
    bool InFrame() const { return _frameOpen || _stagesRunning > 0; }

    // Counts the stages under way, so that a scene load asked for inside one waits for the frame's end.
    class StageScope {
    public:
        explicit StageScope(Scene& scene) : _scene(scene) { ++_scene._stagesRunning; }
        ~StageScope() { --_scene._stagesRunning; }
        StageScope(const StageScope&) = delete;
        StageScope& operator=(const StageScope&) = delete;

    private:
        Scene& _scene;
    };

    std::unique_ptr<EngineContext> _ownContext;   // first: what the objects point into goes last
    EngineContext& _context;
    bool _worldPaused = false;
    bool _worldHeld = false;
    Clock& _clock;
    std::unique_ptr<Scheduler> _scheduler;
    Random _random;
    DisplaySettings _displaySettings;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    std::vector<Component*> _components;         // creation order
    // The components that may have each callback, in creation order: one whose class has none
    // drops out the first time it is called, so the stage walks only those that do.
    std::vector<Component*> _physicsStepReceivers;
    std::vector<Component*> _frameReceivers;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _pendingStartScratch;
    // After a pass, what is still pending waits to be enabled or activated: nothing to do until the
    // hierarchy changes or a component joins.
    size_t _pendingStartWaiting = 0;
    uint64_t _pendingStartCheckedAt = 0;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _destroyComponentQueue;
    // Kept buffers of the hierarchy walks, so destroying and activating allocate nothing once warm.
    mutable std::vector<SceneObject*> _collectStack;
    std::vector<SceneObject*> _activationList, _deactivationList, _destroyList;
    std::vector<SceneObject*> _freeRoots, _freeObjects, _freeTree;
    std::vector<Component*> _freeComponents;
    std::vector<std::unique_ptr<SceneObject>> _doomed;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::map<std::type_index, std::shared_ptr<void>> _states;
    int _building = 0;   // while a template builds, creation callbacks wait for the whole tree
    int _stagesRunning = 0;
    bool _frameOpen = false;
    const ObjectTemplate* _pendingScene = nullptr;   // built at the end of the frame that asked for it
    double _frameDeltaTime = 0;
    long _frameCount = 0;
    long _physicsStepCount = 0;
    uint64_t _hierarchyVersion = 1;
};

template <class T>
T* Scene::FindComponent() const {
    for (Component* c : _components)
        if (c && !c->IsDestroyed() && c->Owner().ActiveInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
void Scene::FindComponents(std::vector<T*>& out) const {
    for (Component* c : _components)
        if (c && !c->IsDestroyed() && c->Owner().ActiveInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    _systems.push_back(std::move(system));
    return ref;
}

template <class T>
T& Scene::State() {
    std::shared_ptr<void>& state = _states[typeid(T)];
    if (!state) state = std::make_shared<T>();
    return *static_cast<T*>(state.get());
}

template <class T>
T* Scene::GetSystem() const {
    for (const auto& s : _systems)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

}  // namespace engine
