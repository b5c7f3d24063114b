// One physics step of a level's worth of characters: 20 bodies walking to and fro on a floor,
// each with a solid box and a trigger area, each making three overlap queries a step (ground,
// ceiling, the way ahead), as the character controllers do.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

long AllocationCount();   // AllocationCount.cpp

namespace {

constexpr int CHARACTERS = 20;

// The body and the world are looked up once on creation, so a step pays only for its queries and
// its move. The three queries share one result vector, whose capacity is kept from step to step.
class Walker : public Component {
public:
    LayerMask ground = 0;
    int hits = 0;

protected:
    void OnCreate() override {
        _body = GetComponent<Rigidbody2D>();
        _world = PhysicsWorld::Of(*this);
    }
    void OnPhysicsStep() override {
        const Vec2 p = _body->Position();
        // The solid box is 1 high, so this query is centred on its lower edge and the next one on
        // its upper edge.
        _world->OverlapBox(p + Vec2{0, -0.5f}, {0.2f, 0.2f}, 0, ground, _found);
        hits += static_cast<int>(_found.size());
        _world->OverlapBox(p + Vec2{0, 0.5f}, {0.2f, 0.2f}, 0, ground, _found);
        hits += static_cast<int>(_found.size());
        _world->OverlapBox(p + Vec2{_direction * 1.2f, 0}, {1, 1}, 0, Layers::DefaultQueryMask(), _found);
        hits += static_cast<int>(_found.size());
        // The turn comes before the move. An unhindered walker goes 99 steps out to 5.94, then
        // covers 6 on each leg of 100 steps, staying between -0.06 and 5.94 from where it began.
        if (++_steps % 100 == 0) _direction = -_direction;
        _body->MovePosition(p + Vec2{_direction * 0.06f, 0});
    }

private:
    Rigidbody2D* _body = nullptr;
    PhysicsWorld* _world = nullptr;
    std::vector<Collider*> _found;
    float _direction = 1;
    int _steps = 0;
};

void BM_PhysicsStepTwentyCharacters(benchmark::State& state) {
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    PhysicsSettings::Load();
    const int groundLayer = Layers::Find("Ground"), charactersLayer = Layers::Find("Characters"),
              interactiveLayer = Layers::Find("Interactive");

    VirtualClock clock;
    Scene scene(clock);
    scene.AddSystem<PhysicsWorld>();
    SceneObject& floor = scene.CreateObject("Floor");
    floor.SetLayer(groundLayer);
    // Centred half its height below zero, the floor has its top at y = 0, where characters 1 high
    // centred at 0.5 just touch it. It reaches from x = -15 to 45, beyond the last walker, which
    // starts at 28.5 and goes about 6 further.
    floor.SetPosition({15, -0.5f, 0});
    floor.AddComponent<BoxCollider2D>().size = {60, 1};
    SceneObject& door = scene.CreateObject("Door");
    door.SetLayer(interactiveLayer);
    door.SetPosition({6, 1, 0});
    auto& doorArea = door.AddComponent<BoxCollider2D>();
    // The area covers x from 4 to 8 and y from 0 to 2, so some walkers start inside it and others
    // cross its edges as they walk.
    doorArea.size = {4, 2};
    doorArea.isTrigger = true;

    std::vector<Walker*> walkers;
    for (int i = 0; i < CHARACTERS; ++i) {
        SceneObject& o = scene.CreateObject("Character");
        // Kept inactive until its layer, shapes and mask are set, so that it becomes active as a
        // complete character.
        o.SetActive(false);
        o.SetLayer(charactersLayer);
        o.SetPosition({1.5f * static_cast<float>(i), 0.5f, 0});
        auto& body = o.AddComponent<Rigidbody2D>();
        body.fixedRotation = true;
        body.gravityScale = 0;   // the controller owns the vertical speed
        o.AddComponent<BoxCollider2D>().size = {0.8f, 1};
        auto& area = o.AddComponent<BoxCollider2D>();
        area.size = {1, 1.2f};
        area.isTrigger = true;
        Walker& walker = o.AddComponent<Walker>();
        // Characters count as ground too, so that one can stand on another.
        walker.ground = Layers::Mask(groundLayer) | Layers::Mask(charactersLayer);
        walkers.push_back(&walker);
        o.SetActive(true);
    }
    scene.RunStarts();
    for (int i = 0; i < 10; ++i) scene.RunPhysicsStep();   // buffers reach their working size

    // Read after the warm-up and again right after the loop, so neither building the scene nor
    // growing the buffers is counted.
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) scene.RunPhysicsStep();
    const long allocations = AllocationCount() - allocationsBefore;

    int hits = 0;
    for (Walker* w : walkers) hits += w->hits;
    // Using the total keeps the compiler from treating the query results as unused work.
    benchmark::DoNotOptimize(hits);
    state.counters["bodies"] = CHARACTERS;
    state.counters["queries/step"] = 3 * CHARACTERS;
    // The total is divided by the number of timed steps, so one allocation in a hundred steps
    // shows as 0.01.
    state.counters["allocations/step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_PhysicsStepTwentyCharacters)->Unit(benchmark::kMicrosecond);


