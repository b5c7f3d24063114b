// A session recorded from SDL's own events reads back as the script that replays it: the same frame
// times, named input and pointer actions, to the last bit, and the same frames for the controls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "../../support/TempFolder.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScriptedPointers.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

// The assertion returns only from this helper, so a failed push is reported but the calling test
// carries on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Only the scancode identifies the key here; the keycode stays zero.
void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    Push(e);
}

// A finger on a touch screen with no window: its position is a share of the drawing area.
void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The same touch and finger ids in each event make the down, motion and up one continuous
    // touch.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
}

// What one frame showed the game: the time, the named input and the control under the finger.
struct Seen {
    double t;
    float horizontal;
    bool jump, back;
    std::string underFinger;
    // Compares the doubles and floats exactly, with no tolerance, so a time or axis value that
    // lost a digit in the file makes the replay differ.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print the frames when two
// lists differ.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << s.t << " h" << s.horizontal << (s.jump ? " jump" : "") << (s.back ? " back" : "") << " [" << s.underFinger
         << "]";
}

// A game with one control on a canvas, on a clock of uneven frames like a window's.
struct Game {
    explicit Game(std::vector<double> frames) : clock(std::move(frames)) {
        SceneObject& canvas = scene.CreateObject("UI");
        canvas.AddComponent<Canvas>();
        SceneObject& control = scene.CreateObject("RightControl", &canvas);
        RectTransform& rect = control.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {600, 300};
        rect.sizeDelta = {300, 300};
        control.AddComponent<Button>();
    }
    Seen Frame() {
        loop.RunFrame();
        const SceneObject* under = gui ? gui->Pointers().EnteredBy(0) : nullptr;
        Input& input = Input::Of(scene);
        return {clock.Now(), input.GetAxis(Input::HORIZONTAL), input.GetButton(Input::JUMP),
                input.GetButton(Input::BACK), under ? under->Name() : ""};
    }
    RecordedClock clock;
    Scene scene{clock};
    FrameLoop loop{scene, false};
    GuiSystem* gui = nullptr;
};

// One time for each of the six frames run below. The long first value shows whether the file keeps
// a double's full precision.
const std::vector<double> FRAMES = {0.0123456789012345, 0.0311, 0.0467, 0.0701, 0.0912, 0.1107};

TEST(SessionRecorder, TheRecordingReplaysTheSameFramesInputAndTouchesExactly) {
    TempFolder folder;
    const std::string path = (folder / "session.jsonl").string();
    std::vector<Seen> session;
    {
        Game game(FRAMES);
        game.scene.AddSystem<EventPump>(Input::Of(game.scene), nullptr, /*controllers=*/false);
        auto& recorder = game.scene.AddSystem<SessionRecorder>(game.scene, game.clock, path, 42,
                                                               nlohmann::ordered_json{{"Theme", 1}},
                                                               nlohmann::ordered_json{{"level", 3}}, Vec2{1280, 720});
        ASSERT_TRUE(recorder.Opened()) << recorder.OpenError();
        game.gui = &game.scene.AddSystem<GuiSystem>(game.scene);
        game.gui->SetScreenSize({1920, 1080});
        session.push_back(game.Frame());
        PushKey(SDL_SCANCODE_RIGHT, true);
        PushKey(SDL_SCANCODE_ESCAPE, true);
        session.push_back(game.Frame());
        PushKey(SDL_SCANCODE_ESCAPE, false);
        PushKey(SDL_SCANCODE_SPACE, true);
        PushFinger(SDL_FINGERDOWN, 0.3907f, 0.5013f);   // on the control
        session.push_back(game.Frame());
        game.gui->SetScreenSize({2340, 1080});
        PushFinger(SDL_FINGERMOTION, 0.1f, 0.9f);        // slid off it
        session.push_back(game.Frame());
        PushKey(SDL_SCANCODE_RIGHT, false);
        PushKey(SDL_SCANCODE_SPACE, false);
        PushFinger(SDL_FINGERUP, 0.1f, 0.9f);
        session.push_back(game.Frame());
        session.push_back(game.Frame());
        std::string error;
        ASSERT_TRUE(recorder.Close(error)) << error;
    }
    ASSERT_EQ(session[2].underFinger, "RightControl") << "the finger reached the control in the session\n" << ReadText(path);

    const auto shared = std::make_shared<const InputScript>(InputScript::ParseFile(path));
    const InputScript& script = *shared;
    EXPECT_EQ(script.header.seed, 42u);
    EXPECT_EQ(script.header.width, 1920);
    EXPECT_EQ(script.header.height, 1080);
    EXPECT_EQ(*script.header.prefs, (nlohmann::ordered_json{{"Theme", 1}}));
    EXPECT_EQ(script.header.options, (nlohmann::ordered_json{{"level", 3}}));
    ASSERT_EQ(script.frameTimes, FRAMES) << ReadText(path);

    std::vector<Seen> replay;
    Game game(script.frameTimes);
    game.scene.AddSystem<InputFrame>(Input::Of(game.scene));
    game.scene.AddSystem<ScriptedInput>(Input::Of(game.scene), game.clock, shared);
    game.scene.AddSystem<ScriptedPointers>(game.scene, game.clock, shared, path);
    game.gui = &game.scene.AddSystem<GuiSystem>(game.scene);
    game.gui->SetScreenSize({float(*script.header.width), float(*script.header.height)});
    while (!game.clock.Finished()) replay.push_back(game.Frame());
    EXPECT_EQ(replay, session) << ReadText(path);
    EXPECT_EQ(game.gui->ScreenSize(), (Vec2{2340, 1080}));
}

TEST(SessionRecorder, ARecordingThatCannotBeOpenedSaysWhy) {
    TempFolder folder;
    VirtualClock clock;
    Scene scene{clock};
    // The path given is the folder itself, which exists but cannot be opened as a file for
    // writing.
    SessionRecorder recorder(scene, clock, folder.Path().string(), 1, {}, {}, {1280, 720});
    EXPECT_FALSE(recorder.Opened());
    EXPECT_EQ(recorder.OpenError(), "cannot write the recording to '" + folder.Path().string() + "': Is a directory");
}

}  // namespace
