/*
 * Tests the trigger relays, which run a list of operations on other objects when a character
 * enters, stays in or leaves their area. Levels are built from JSON with one relay, a counter that
 * records the calls reaching it and a barrier that can be removed. Visitors are placed in or out
 * of the area by setting their position, and the physics steps in between produce the trigger
 * events. The tests cover who sets a relay off and how often, targets that have been destroyed,
 * and lists that cannot be bound on loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "MechanismsTestWorld.h"
#include "characters/PlayerController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"

using namespace tagalong;
using tagalong::testing::MechanismsTestWorld;

namespace {

// What the relays call in these tests: counts its calls.
struct CallCounter : engine::Component {
    int calls = 0;
    void Count() { ++calls; }
};

// A level with a relay's trigger area around (5, 0.5) on the floor and a counter; `relay` is the
// relay type and `actions` its list.
std::string RelayLevel(const std::string& relay, const std::string& actions) {
    // The area is 2 wide around x = 5 and so spans 4 to 6: visitors at 4.8 and 5.2 are inside
    // together, those at 0 and -2 outside. The ids on the counter and the barrier are what action
    // lists refer to.
    return R"({"name":"Level","children":[
        {"name":"Area","layer":"Interactive","position":[5,0.5],
         "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[2,2]},{"type":")" + relay +
           R"(","actionList":)" + actions + R"(}]},
        {"name":"Counter","id":"Counter","components":[{"type":"CallCounter"}]},
        {"name":"Barrier","id":"Barrier","layer":"Ground","position":[8,1],
         "components":[{"type":"BoxCollider2D","size":[1,2]},{"type":"RemovableBarrier"}]}]})";
}

const char* COUNT = R"([{"target":{"id":"Counter"},"operation":"Count"}])";

class Relays : public ::testing::Test {
protected:
    // The type and its operation must be registered before a level that names them is built; once
    // for the suite is enough because the registry is not part of a world.
    static void SetUpTestSuite() {
        engine::ComponentRegistry::Register<CallCounter>("CallCounter");
        engine::ComponentRegistry::RegisterOperation<CallCounter>("Count", &CallCounter::Count);
    }

    MechanismsTestWorld world;

    void SetUp() override { world.AddBlock({5, -0.5f}, {30, 1}); }
    PlayerController& AddPlayer(float x) { return world.AddCharacter<PlayerController>("Player", {x, 0.5f}); }
    static void MoveTo(engine::Component& c, float x) { c.Owner().SetPosition({x, 0.5f, 0}); }
};

TEST_F(Relays, RunTheirListsOnlyForCharactersOnEnterEveryStayAndExit) {
    struct Case {
        const char* relay;
        bool character;   // a character walks in, or a block without one (a moving part, a key)
        int afterEnter, afterStaying, afterLeaving;
    };
    // A stay does not count the step of entering: one step after the move it is at 0, and the next
    // four steps bring it to 4. Leaving adds nothing to it, while the exit relay runs just then.
    const std::vector<Case> cases = {
        {"TriggerEnterAction", true, 1, 1, 1},  {"TriggerStayAction", true, 0, 4, 4},
        {"TriggerExitAction", true, 0, 0, 1},   {"TriggerEnterAction", false, 0, 0, 0},
        {"TriggerStayAction", false, 0, 0, 0},  {"TriggerExitAction", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relay) + (c.character ? " character" : " block"));
        // Each case needs its own world so that no earlier visitor or relay is left in it; the
        // fixture's world goes unused here.
        MechanismsTestWorld local;
        local.AddBlock({5, -0.5f}, {30, 1});
        engine::SceneObject& level = local.Build(RelayLevel(c.relay, COUNT));
        const CallCounter& counter = *local.Find(level, "Counter").GetComponent<CallCounter>();
        engine::Component* visitor = nullptr;
        if (c.character) {
            visitor = &local.AddCharacter<PlayerController>("Player", {0, 0.5f});
        } else {
            // The block is put on the characters' layer on purpose: what sets it apart is the lack
            // of a character component, so the relay cannot be telling visitors apart by layer
            // alone.
            engine::SceneObject& block = local.AddBlock({0, 0.5f}, {0.6f, 1}, local.charactersLayer);
            visitor = &block.AddComponent<engine::Rigidbody2D>();
            static_cast<engine::Rigidbody2D*>(visitor)->bodyType = engine::BodyType::Kinematic;
        }
        local.Steps(5);
        // Standing outside must not call anything; otherwise the counts below would mean nothing.
        ASSERT_EQ(counter.calls, 0);
        MoveTo(*visitor, 5);
        // A single step separates entering from staying.
        local.Steps(1);
        EXPECT_EQ(counter.calls, c.afterEnter);
        local.Steps(4);
        EXPECT_EQ(counter.calls, c.afterStaying);
        MoveTo(*visitor, 0);
        local.Steps(3);
        EXPECT_EQ(counter.calls, c.afterLeaving);
    }
}

TEST_F(Relays, RunTheEnterListOncePerCharacterEntering) {
    engine::SceneObject& level = world.Build(RelayLevel("TriggerEnterAction", COUNT));
    const CallCounter& counter = *world.Find(level, "Counter").GetComponent<CallCounter>();
    PlayerController& first = AddPlayer(0);
    PlayerController& second = AddPlayer(-2);
    world.Steps(2);
    MoveTo(first, 4.8f);
    world.Steps(3);
    MoveTo(second, 5.2f);
    // The first character is still inside, so an area that only noticed going from empty to
    // occupied would have stopped at 1.
    world.Steps(3);
    EXPECT_EQ(counter.calls, 2);
}

TEST_F(Relays, SkipQuietlyATargetThatIsGone) {
    const char* actions = R"([{"target":{"id":"Barrier"},"operation":"Execute"},
                              {"target":{"id":"Counter"},"operation":"Count"}])";
    // Capturing starts before the level is built, so messages from loading would be caught as
    // well.
    LogCapture log;
    engine::SceneObject& level = world.Build(RelayLevel("TriggerEnterAction", actions));
    const CallCounter& counter = *world.Find(level, "Counter").GetComponent<CallCounter>();
    PlayerController& first = AddPlayer(0);
    PlayerController& second = AddPlayer(-2);
    world.Frames(3);
    // Two in one step: the barrier is already being destroyed when the second one's list runs.
    MoveTo(first, 4.8f);
    MoveTo(second, 5.2f);
    world.Frames(3);
    EXPECT_EQ(level.FindChild("Barrier"), nullptr);
    EXPECT_EQ(counter.calls, 2);
    // And after it is gone.
    MoveTo(first, 0);
    // The first character has to be out for a while, since only a new entry runs the list again.
    world.Frames(3);
    MoveTo(first, 5);
    world.Frames(3);
    // The missing barrier comes first in the list, so a third count shows that skipping it does
    // not stop the actions after it.
    EXPECT_EQ(counter.calls, 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Relays, NameTheirTargetAndOperationWhenTheListCannotBeBound) {
    struct Case {
        const char* actions;
        const char* mentions;
    };
    // One case names an operation the counter does not have, the other an id that no object
    // carries.
    for (const Case& c : {Case{R"([{"target":{"id":"Counter"},"operation":"Toggle"}])", "Toggle"},
                          Case{R"([{"target":{"id":"Nobody"},"operation":"Count"}])", "Nobody"}}) {
        SCOPED_TRACE(c.actions);
        try {
            world.Build(RelayLevel("TriggerStayAction", c.actions));
            // Reached only when Build does not throw: a bad list has to be refused on loading and
            // not at the first trigger.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            // The position in the list must be given too, so that an author can find the faulty
            // entry among several.
            EXPECT_NE(message.find("actionList[0]"), std::string::npos) << message;
        }
    }
}

}  // namespace
