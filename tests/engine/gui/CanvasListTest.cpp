// The canvas list is collected again only when the scene's hierarchy changes: every change that
// adds, removes, hides or nests a canvas must still show in the next frame's list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasList.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// One case: an edit to a scene that starts with the canvases First and Second, in that order.
struct HierarchyChange {
    std::string name;
    std::function<void(Scene&, SceneObject& first, SceneObject& second)> change;
    std::vector<std::string> canvasesAfter;   // owners' names, in drawing order
};

class CanvasListFollows : public ::testing::TestWithParam<HierarchyChange> {};

// Keeps the list's order, which is the drawing order the cases compare.
std::vector<std::string> Names(const CanvasList& list) {
    std::vector<std::string> names;
    for (const Canvas* c : list.Canvases()) names.push_back(c->Owner().Name());
    return names;
}

// The first collection is what gives the test its meaning: it fills the list, so the second one
// has to notice the change instead of searching for the first time.
TEST_P(CanvasListFollows, TheChangeShowsInTheNextCollection) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& first = scene.CreateObject("First");
    first.AddComponent<Canvas>();
    SceneObject& second = scene.CreateObject("Second");
    second.AddComponent<Canvas>();
    CanvasList list;
    list.Collect(scene);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"First", "Second"}));

    GetParam().change(scene, first, second);
    // The two cases that call Destroy depend on this step, as destruction is not complete before
    // it.
    scene.RunEndOfFrame();   // destruction completes
    list.Collect(scene);
    EXPECT_EQ(Names(list), GetParam().canvasesAfter);
}

// A move between two parents, neither of them the scene's root list, still shows.
TEST(CanvasList, CanvasMovedUnderAnotherCanvasIsNestedFromTheNextCollection) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& outer = scene.CreateObject("Outer");
    outer.AddComponent<Canvas>();
    SceneObject& holder = scene.CreateObject("Holder");
    // Holder has no canvas, so Inner counts as a canvas of its own and is listed. Under Outer it
    // is nested and drops out; moved back, it returns.
    SceneObject& inner = scene.CreateObject("Inner", &holder);
    inner.AddComponent<Canvas>();
    CanvasList list;
    list.Collect(scene);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Outer", "Inner"}));

    inner.SetParent(&outer);
    list.Collect(scene);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Outer"}));
    inner.SetParent(&holder);
    list.Collect(scene);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Outer", "Inner"}));
}

// Between two searches the list is only sorted again: equal orders keep their creation order.
TEST(CanvasList, SortingOrderRaisedAndLoweredAgainGivesBackTheCreationOrder) {
    VirtualClock clock;
    Scene scene(clock);
    SceneObject& first = scene.CreateObject("First");
    Canvas& canvas = first.AddComponent<Canvas>();
    scene.CreateObject("Second").AddComponent<Canvas>();
    CanvasList list;
    list.Collect(scene);
    canvas.sortingOrder = 5;
    list.Collect(scene);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Second", "First"}));
    // The last result was Second, First. Keeping that order for equal keys, as a stable sort of
    // the list would, gives the wrong answer here; the creation order has to be known apart from
    // it.
    canvas.sortingOrder = 0;
    list.Collect(scene);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"First", "Second"}));
}

// Each case builds a fresh scene, so the cases do not affect one another. The closing lambda turns
// the case's name into the test's name, which googletest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasListFollows,
    ::testing::Values(
        HierarchyChange{"NothingChanges", [](Scene&, SceneObject&, SceneObject&) {}, {"First", "Second"}},
        HierarchyChange{"CanvasAdded",
                        [](Scene& s, SceneObject&, SceneObject&) { s.CreateObject("Third").AddComponent<Canvas>(); },
                        {"First", "Second", "Third"}},
        HierarchyChange{"CanvasDisabled",
                        [](Scene&, SceneObject& a, SceneObject&) { a.GetComponent<Canvas>()->SetEnabled(false); },
                        {"Second"}},
        HierarchyChange{"ObjectDeactivated", [](Scene&, SceneObject&, SceneObject& b) { b.SetActive(false); },
                        {"First"}},
        HierarchyChange{"ObjectDestroyed", [](Scene& s, SceneObject& a, SceneObject&) { s.Destroy(a); }, {"Second"}},
        HierarchyChange{"CanvasComponentDestroyed",
                        [](Scene& s, SceneObject&, SceneObject& b) { s.Destroy(*b.GetComponent<Canvas>()); },
                        {"First"}},
        HierarchyChange{"NestedUnderAnother", [](Scene&, SceneObject& a, SceneObject& b) { b.SetParent(&a); },
                        {"First"}},
        HierarchyChange{"NestedDeeperUnderAnother",
                        [](Scene& s, SceneObject& a, SceneObject& b) {
                            // Holder has no canvas, so the nesting shows only when the search
                            // looks past the direct parent. The second move is also made on an
                            // object without a canvas of its own, though it changes how the canvas
                            // below it counts.
                            SceneObject& holder = s.CreateObject("Holder");
                            b.SetParent(&holder);
                            holder.SetParent(&a);
                        },
                        {"First"}},
        HierarchyChange{"SortingOrderRaised",
                        [](Scene&, SceneObject& a, SceneObject&) { a.GetComponent<Canvas>()->sortingOrder = 5; },
                        {"Second", "First"}}),
    [](const ::testing::TestParamInfo<HierarchyChange>& change) { return change.param.name; });

}  // namespace
}  // namespace engine
