// One frame of a full level at 1920x1080 on the software renderer, offscreen: a 60x20 tile map
// filled wall to wall, 20 animated characters and 30 widgets of the interface on top (images, a
// partly filled bar, buttons and text labels under a canvas, drawn by the gui system).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLabel.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorDef.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

long AllocationCount();   // AllocationCount.cpp

namespace {

// In tiles. The camera, the map and the tile counter all derive from these two.
constexpr int LEVEL_WIDTH = 60, LEVEL_HEIGHT = 20;

// Ten widgets a row, three rows, on a 1920x1080 canvas: mostly images, every fifth a button with
// its image, every tenth a text label, and one loading bar partly filled.
void AddWidgets(Scene& scene) {
    EngineContext& content = scene.Context();
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>().matchWidthOrHeight = 1;
    const char* ui[] = {"button_pause", "control_left", "control_right", "control_jump", "key_icon", "panel"};
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = scene.CreateObject("Widget", &root);
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.anchoredPosition = {40 + (i % 10) * 180.f, -40 - (i / 10) * 330.f};
        rect.sizeDelta = {128, 128};
        if (i % 10 == 9) {
            TextLabel& label = o.AddComponent<TextLabel>();
            label.text = "Level " + std::to_string(i);
            label.fontSize = 48;
            continue;
        }
        Image& image = o.AddComponent<Image>();
        image.sprite = &SpriteLibrary::Get(content, std::string("art/ui.json#") + ui[i % 6]);
        if (i == 12) image.fillAmount = 0.4f;
        if (i % 5 == 4) o.AddComponent<Button>();
    }
}

AnimatorDef CharacterAnimator(EngineContext& content, const std::string& who) {
    AnimatorDef def;
    auto clip = [&](const char* name, const char* clipName, int frames, float rate, bool loop) {
        AnimatorDef::State s;
        s.name = name;
        for (int i = 0; i < frames; ++i)
            s.frames.push_back(&SpriteLibrary::Get(content, "art/characters.json#" + who + "_" + clipName + "_" + std::to_string(i)));
        s.rate = rate;
        s.loop = loop;
        def.states.push_back(std::move(s));
    };
    clip("Idle", "idle", 4, 4, true);
    clip("Run", "run", 4, 12, true);
    clip("Jump", "jump", 2, 4, false);
    def.transitions = {{-1, "IdleEvent", 0, false}, {-1, "RunEvent", 1, false}, {-1, "JumpEvent", 2, false}};
    return def;
}

void BM_DrawLevelFrame(benchmark::State& state) {
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    RegisterRenderComponents();
    VirtualClock clock;
    OffscreenDisplay display({1920, 1080});
    Scene scene(clock);
    scene.AddSystem<RenderSystem>(scene, display);

    SceneObject& cameraObject = scene.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.worldHeight = LEVEL_WIDTH * 9.f / 16.f;   // the whole level in view
    cameraObject.SetPosition({LEVEL_WIDTH / 2.f, LEVEL_HEIGHT / 2.f, 0});

    const char* tiles[] = {"BackgroundTile", "DarkBackgroundTile", "GroundTopTile", "GroundLeftTile", "CornerTopLeftTile"};
    TileMap& map = scene.CreateObject("Level").AddComponent<TileMap>();
    map.Resize(LEVEL_WIDTH, LEVEL_HEIGHT);
    for (int y = 0; y < LEVEL_HEIGHT; ++y)
        for (int x = 0; x < LEVEL_WIDTH; ++x)
            map.SetTile(x, y, &SpriteLibrary::Get(scene.Context(), std::string("art/tiles_default.json#") + tiles[(x * 7 + y * 3) % 5]));

    const std::string who[] = {"player", "bot1", "bot2", "bot3"};
    std::vector<AnimatorDef> animators;
    for (const std::string& w : who) animators.push_back(CharacterAnimator(scene.Context(), w));
    std::vector<Animator*> characters;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = scene.CreateObject("Character");
        o.SetPosition({2.f + i * 2.8f, 3.f + (i % 3) * 4.f, 0});
        SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
        r.sortingOrder = 10;
        r.flipX = i % 2 == 1;
        Animator& a = o.AddComponent<Animator>();
        a.controller = &animators[i % 4];
        characters.push_back(&a);
    }

    scene.AddSystem<GuiSystem>(scene, &display);
    AddWidgets(scene);

    FrameLoop loop(scene, true);
    for (Animator* a : characters) a->SetTrigger("IdleEvent"), a->SetTrigger("RunEvent");   // first sight of a name
    loop.RunFrame();   // uploads every texture and renders every label once
    long frame = 0;
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (size_t i = 0; i < characters.size(); ++i) characters[i]->SetTrigger(frame % 60 ? "RunEvent" : "IdleEvent");
        loop.RunFrame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["tiles"] = LEVEL_WIDTH * LEVEL_HEIGHT;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
