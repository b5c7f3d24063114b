#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/TriggerListener.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

// Removes every crate that falls into it, from inside the trigger dispatch.
struct Pit : TriggerListener {
    int swallowed = 0;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (other.Owner().Name() != "Crate") return;
        ++swallowed;
        GetScene()->Destroy(other.Owner());
    }
};

struct RunRecord {
    std::vector<std::vector<float>> steps;   // every body's x, y and rotation after each step
    int swallowed = 0;
};

RunRecord ScriptedRun() {
    PhysicsTestScene t;
    t.StaticBox("Floor", {0, -0.5f}, {30, 1});
    t.StaticBox("Ramp", {-4, 1}, {6, 0.4f}).SetLocalRotation(-20);
    SceneObject& pit = t.StaticBox("Pit", {1.5f, 0.3f}, {2, 0.6f}, Layers::DEFAULT, /*trigger=*/true);
    Pit& pitLogic = pit.AddComponent<Pit>();

    // The pit destroys crates during the run, so the bodies are held through Ref, which tests
    // false once its body is gone.
    std::vector<Ref<Rigidbody2D>> bodies;
    for (int i = 0; i < 8; ++i) {
        Rigidbody2D& crate = t.BoxBody("Crate", {-6.f + 0.7f * i, 3.f + 1.1f * i}, {0.6f, 0.6f});
        crate.fixedRotation = false;
        bodies.emplace_back(crate);
    }
    for (int i = 0; i < 3; ++i) {
        SceneObject& ball = t.Object("Ball", {1.f + i, 5.f + i});
        bodies.emplace_back(ball.AddComponent<Rigidbody2D>());
        ball.AddComponent<CircleCollider2D>().radius = 0.3f;
    }
    Rigidbody2D& pusher = t.BoxBody("Pusher", {-2, 0.5f}, {1, 1});
    pusher.gravityScale = 0;
    bodies.emplace_back(pusher);

    RunRecord run;
    for (int step = 0; step < 300; ++step) {
        // Each sweep lasts 60 steps: 6 units to the right, then 2.4 back. Over 300 steps that is
        // three sweeps right and two back.
        const float dx = (step / 60) % 2 == 0 ? 0.1f : -0.04f;   // sweeps crates right, then eases back
        pusher.MovePosition(pusher.Position() + Vec2{dx, 0});
        t.Step();
        // Two steps share one frame, so the run also covers a frame with more than one physics
        // step.
        if (step % 2 == 1) t.EndFrame();
        std::vector<float>& values = run.steps.emplace_back();
        for (const Ref<Rigidbody2D>& body : bodies) {
            // A destroyed body adds nothing, so the list gets three values shorter for each lost
            // crate. That is why the test compares sizes before values.
            if (!body) continue;
            const SceneObject& o = body->Owner();
            values.insert(values.end(), {o.Position().x, o.Position().y, o.Rotation()});
        }
    }
    run.swallowed = pitLogic.swallowed;
    return run;
}

}  // namespace

TEST(PhysicsDeterminism, SameScriptedRunTwiceGivesIdenticalPositionsStepForStep) {
    const RunRecord first = ScriptedRun();
    const RunRecord second = ScriptedRun();
    EXPECT_GT(first.swallowed, 0);   // the run does more than let things settle
    EXPECT_EQ(first.swallowed, second.swallowed);
    ASSERT_EQ(first.steps.size(), second.steps.size());
    for (size_t s = 0; s < first.steps.size(); ++s) {
        ASSERT_EQ(first.steps[s].size(), second.steps[s].size()) << "step " << s;
        // Comparing the bits is stricter than ==, which would take 0 and -0 as equal and would
        // never match a NaN with itself.
        for (size_t i = 0; i < first.steps[s].size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(first.steps[s][i]), std::bit_cast<uint32_t>(second.steps[s][i]))
                << "step " << s << ", value " << i;
    }
}
