#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorDef.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

using namespace engine;

namespace {
// The sprites are all a single pixel, since the animator tests tell frames apart by which Sprite
// object is shown and not by its look. Both palettes apply to every sprite.
const char* ART = R"({"type": "PixelArt", "pixelsPerUnit": 1,
    "palettes": {"day": {"k": "#000000"}, "night": {"k": "#ffffff"}},
    "sprites": {"hero_idle_0": {"rows": ["k"]}, "hero_idle_1": {"rows": ["k"]},
                "hero_run_0": {"rows": ["k"]}, "hero_run_1": {"rows": ["k"]}, "hero_run_2": {"rows": ["k"]},
                "hero_jump_0": {"rows": ["k"]}, "hero_jump_1": {"rows": ["k"]}}})";

// Idle and Run loop; Jump plays once. Run and Jump are reached from anywhere, Idle only from Run
// (an idle trigger mid-jump is ignored); a jump trigger restarts the jump.
const char* ANIMATOR = R"({"type": "AnimatorDef", "initialState": "Idle",
    "states": [
        {"name": "Run", "frames": ["art/hero.json#hero_run_0", "art/hero.json#hero_run_1", "art/hero.json#hero_run_2"], "rate": 10},
        {"name": "Idle", "frames": ["art/hero.json#hero_idle_0", "art/hero.json#hero_idle_1"], "rate": 2},
        {"name": "Jump", "frames": ["art/hero.json#hero_jump_0", "art/hero.json#hero_jump_1"], "rate": 10, "loop": false}],
    "transitions": [
        {"from": "Run", "trigger": "IdleEvent", "to": "Idle"},
        {"from": "Any", "trigger": "RunEvent", "to": "Run"},
        {"from": "Any", "trigger": "JumpEvent", "to": "Jump", "restart": true}]})";

const Sprite* FrameOf(rendertest::DrawnScene& s, const char* name) {
    return &SpriteLibrary::Get(s.scene.Context(), std::string("art/hero.json#") + name);
}

struct AnimatedScene : rendertest::DrawnScene {
    AnimatedScene(const std::string& extraFields = "") {
        content.Write("art/hero.json", ART);
        content.Write("anim/hero.json", ANIMATOR);
        hero = std::make_unique<ObjectTemplate>(
            nlohmann::json::parse(R"({"name": "Hero", "components": [{"type": "SpriteRenderer"},
                {"type": "Animator", "controller": "anim/hero.json")" + extraFields + "}]}"),
            "templates/hero.json", scene.Context());
        object = &scene.Instantiate(*hero);
        animator = object->GetComponent<Animator>();
        renderer = object->GetComponent<SpriteRenderer>();
    }
    void Seconds(double s) { loop.RunUntil(clock.Now() + s); }
    rendertest::TempContent content;
    std::unique_ptr<ObjectTemplate> hero;
    SceneObject* object;
    Animator* animator;
    SpriteRenderer* renderer;
};
}  // namespace

TEST(Animator, StartsInItsInitialStateShowingTheFirstFrame) {
    AnimatedScene s;
    EXPECT_EQ(s.animator->CurrentState(), "Idle");
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_idle_0"));
}

TEST(Animator, TriggersTakeTheMatchingTransitions) {
    struct Step {
        const char* trigger;
        const char* state;
    };
    AnimatedScene s;
    // The steps share one animator, so each expected state depends on the steps before it.
    for (const Step& step : {Step{"IdleEvent", "Idle"},   // no transition from Idle: dropped
                             Step{"RunEvent", "Run"}, Step{"JumpEvent", "Jump"},
                             Step{"IdleEvent", "Jump"},   // only Run leads to Idle
                             Step{"RunEvent", "Run"}, Step{"IdleEvent", "Idle"}, Step{"NoSuchEvent", "Idle"}}) {
        s.animator->SetTrigger(step.trigger);
        EXPECT_EQ(s.animator->CurrentState(), step.state) << "after " << step.trigger;
    }
    // Triggers are counted even when no transition takes them: IdleEvent was sent three times but
    // changed the state only once. The last trigger is likewise kept though nothing matches it.
    EXPECT_EQ(s.animator->TriggerCount("IdleEvent"), 3);
    EXPECT_EQ(s.animator->LastTrigger(), "NoSuchEvent");
}

TEST(Animator, ClipsAdvanceAtTheirRateAndLoop) {
    AnimatedScene s;
    s.animator->SetTrigger("RunEvent");
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_run_0"));
    s.Seconds(0.1);
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_run_1"));
    s.Seconds(0.1);
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_run_2"));
    s.Seconds(0.1);
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_run_0"));
}

TEST(Animator, RepeatedTriggerOfTheCurrentStateDoesNotRestartIt) {
    AnimatedScene s;
    s.animator->SetTrigger("RunEvent");
    s.Seconds(0.1);
    // The transition from Any to Run matches each time but has no restart flag, so the clip must
    // stay at frame 1; a restart would put it back to 0.
    for (int i = 0; i < 5; ++i) s.animator->SetTrigger("RunEvent");   // as a character does every frame
    EXPECT_EQ(s.animator->CurrentFrame(), 1);
}

TEST(Animator, OneShotClipHoldsItsLastFrameUntilRestarted) {
    AnimatedScene s;
    s.animator->SetTrigger("JumpEvent");
    s.Seconds(1);
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_jump_1"));
    s.animator->SetTrigger("JumpEvent");   // "restart": back to the take-off frame
    EXPECT_EQ(s.renderer->sprite, FrameOf(s, "hero_jump_0"));
}

TEST(Animator, PaletteShowsTheSameFramesInAnotherLook) {
    AnimatedScene s(R"(, "palette": "night")");
    const Sprite* shown = s.renderer->sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, &SpriteLibrary::Get(s.scene.Context(), "art/hero.json#hero_idle_0:night"));
}

TEST(Animator, UnknownPaletteIsAContentError) {
    try {
        // The error is thrown while the scene is being constructed. It names hero_run_0 because
        // Run is the first state in the list, although Idle is the initial one.
        AnimatedScene s(R"(, "palette": "dusk")");
        FAIL() << "an unknown palette was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "templates/hero.json: object 'Hero': field 'palette': frame 'art/hero.json#hero_run_0' "
                               "has no palette 'dusk'");
    }
}

TEST(AnimatorDef, ErrorsNameTheFileAndThePlace) {
    engine::EngineContext context;
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "AnimatorDef", "states": []})", "anim/bad.json: field 'states': expected a list of states, at least one"},
        {R"({"type": "AnimatorDef", "states": [{"name": "Idle", "frames": []}]})",
         "anim/bad.json: object 'states[0]': field 'frames': a state needs at least one frame"},
        {R"({"type": "AnimatorDef", "states": [{"name": "Idle", "frames": ["art/hero.json#hero_idle_0"]}],
             "transitions": [{"trigger": "RunEvent", "to": "Run"}]})",
         "anim/bad.json: object 'transitions[0]': field 'to': no state 'Run'"},
        {R"({"type": "AnimatorDef", "states": [{"name": "Idle", "frames": ["art/hero.json#hero_idle_9"]}]})",
         "anim/bad.json: object 'states[0]': field 'frames[0]': art/hero.json: no sprite 'hero_idle_9'"},
        {R"({"type": "AnimatorDef", "initialState": "Walk", "states": [{"name": "Idle", "frames": ["art/hero.json#hero_idle_0"]}]})",
         "anim/bad.json: field 'initialState': no state 'Walk'"},
    };
    for (const Case& c : cases) {
        rendertest::TempContent content;
        RegisterRenderComponents();
        content.Write("art/hero.json", ART);
        content.Write("anim/bad.json", c.text);
        try {
            context.Assets().Load<AnimatorDef>("anim/bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
