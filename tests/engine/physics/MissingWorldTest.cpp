/*
 * Runs a scene that holds physics components but no physics system, and checks that positions stay
 * put, velocity reads as zero and only one error is logged.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

TEST(PhysicsWithoutWorld, LogsOneErrorAndLeavesObjectsAlone) {
    std::vector<std::string> errors;
    // The lambda captures the local errors by reference, so it is removed again before the ASSERT
    // below can leave the test early.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    {
        VirtualClock clock;
        Scene scene(clock);   // no PhysicsWorld added
        SceneObject& o = scene.CreateObject("Crate");
        o.SetPosition({1, 2, 0});
        auto& body = o.AddComponent<Rigidbody2D>();
        auto& box = o.AddComponent<BoxCollider2D>();
        scene.CreateObject("Other").AddComponent<CircleCollider2D>();
        body.MovePosition({5, 5});
        body.SetVelocity({1, 1});
        body.AddForce({0, 10});
        scene.RunStarts();
        scene.RunPhysicsStep();
        EXPECT_EQ(o.Position(), Vec3(1, 2, 0));
        EXPECT_EQ(body.Position(), Vec2(1, 2));
        EXPECT_EQ(body.Velocity(), Vec2());
        EXPECT_EQ(box.AttachedBody(), nullptr);
        scene.Destroy(o);
        scene.RunEndOfFrame();
    }
    Log::RemoveListener(listener);
    // Three components and several calls go without a world, yet one message is expected, naming
    // the object that got a component first.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Crate'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("PhysicsWorld"), std::string::npos) << errors[0];
}
