#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "../../support/AllocationCount.h"
#include "../../support/LogCapture.h"

using namespace engine;

namespace {

// A scene on the virtual clock with a camera at the origin, 10 units high on a 1600 x 900 screen
// (so 17.78 units wide), and an audio system with no device unless asked.
struct AudioScene {
    explicit AudioScene(AudioSystem::Settings settings = Quiet()) : scene(clock) {
        camera = &scene.CreateObject("Camera").AddComponent<Camera>();
        camera->worldHeight = 10;
        settings.screenSize = {1600, 900};
        audio = &scene.AddSystem<AudioSystem>(scene, settings);
    }
    static AudioSystem::Settings Quiet() {
        AudioSystem::Settings s;
        s.openDevice = false;
        s.effectChannels = 4;
        s.maxCopies = 2;
        return s;
    }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * VirtualClock::FRAMES_PER_SECOND + 0.5); ++i) {
            clock.AdvanceFrame();
            audio->AfterFrameCallbacks(1.0 / VirtualClock::FRAMES_PER_SECOND);
        }
    }
    std::vector<std::string> Channels() const {
        std::vector<std::string> names;
        for (int c = 0; c < audio->ChannelCount(); ++c) names.push_back(audio->SoundOn(c) ? audio->SoundOn(c)->Name() : "-");
        return names;
    }

    VirtualClock clock;
    Scene scene;
    Camera* camera = nullptr;
    AudioSystem* audio = nullptr;
};

// The trace lines written while it lives.
struct TraceCapture {
    TraceCapture() {
        Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) {
            lines.push_back(std::string(kind) + " " + fields.value("name", std::string("?")));
        });
    }
    ~TraceCapture() { Trace::SetSink(nullptr); }
    std::vector<std::string> lines;
};

const SoundClip& Key(AudioScene& s) { return audiotest::ShippedSound(s.scene.Context(), "audio/sfx/key.wav"); }         // about 0.3 s
const SoundClip& Land(AudioScene& s) { return audiotest::ShippedSound(s.scene.Context(), "audio/sfx/land.wav"); }
const SoundClip& Tap(AudioScene& s) { return audiotest::ShippedSound(s.scene.Context(), "audio/sfx/tap.wav"); }
const SoundClip& Finish(AudioScene& s) { return audiotest::ShippedSound(s.scene.Context(), "audio/sfx/finish.wav"); }   // about 2 s

}  // namespace

// A sound on its most copies gives way at its oldest copy; otherwise a free channel is taken, and
// when all are busy the oldest sound of all gives way.
TEST(AudioSystem, TheOldestCopyGivesWayThenTheOldestSound) {
    AudioScene s;
    s.audio->Play(Land(s));
    s.audio->Play(Land(s));
    EXPECT_EQ(s.Channels(), (std::vector<std::string>{"land", "land", "-", "-"}));
    s.audio->Play(Land(s));   // a third copy: the first one stops for it
    EXPECT_EQ(s.audio->CopiesPlaying(Land(s)), 2);
    EXPECT_EQ(s.Channels(), (std::vector<std::string>{"land", "land", "-", "-"}));
    s.audio->Play(Finish(s));
    s.audio->Play(Key(s));
    EXPECT_EQ(s.Channels(), (std::vector<std::string>{"land", "land", "finish", "key"}));
    s.audio->Play(Tap(s));    // every channel busy: the oldest, the second land, gives way
    EXPECT_EQ(s.Channels(), (std::vector<std::string>{"land", "tap", "finish", "key"}));
    s.Advance(1);            // all but the fanfare have ended
    EXPECT_EQ(s.Channels(), (std::vector<std::string>{"-", "-", "finish", "-"}));
}

TEST(AudioSystem, PansBySourcePlaceOnScreen) {
    AudioScene s;
    s.camera->Owner().SetPosition({20, 5, 0});
    struct Case {
        float x, pan;
    };
    for (const Case c : {Case{20, 0}, Case{20 + 8.889f, 1}, Case{20 - 4.444f, -0.5f}, Case{500, 1}, Case{-500, -1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(s.audio->PanAt({c.x, 0}), c.pan, 0.01);
    }
    s.audio->PlayAt(Key(s), {20 + 8.889f, 5});
    EXPECT_NEAR(s.audio->PanOn(0), 1, 0.01);

    // Full right keeps 30% on the left; the near ear never loses anything.
    struct Gains {
        float pan;
        int left, right;
    };
    for (const Gains g : {Gains{0, 255, 255}, Gains{1, 77, 255}, Gains{-1, 255, 77}, Gains{0.5f, 166, 255}, Gains{7, 77, 255}}) {
        SCOPED_TRACE(g.pan);
        uint8_t left = 0, right = 0;
        AudioSystem::PanGains(g.pan, left, right);
        EXPECT_EQ(left, g.left);
        EXPECT_EQ(right, g.right);
    }
}

TEST(AudioSystem, EverySoundStartAndMusicChangeIsTraced) {
    AudioScene s;
    TraceCapture trace;
    const MusicTrack& menu = audiotest::ShippedMusic(s.scene.Context(), "audio/music/menu.ogg");
    s.audio->Play(Key(s));
    s.audio->PlayMusic(&menu);
    s.audio->PlayMusic(&menu);   // the same tune: no change
    s.audio->Play(Key(s));
    s.audio->PlayMusic(nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"sound key", "music menu", "sound key", "music "}));
}

TEST(AudioSystem, MusicCrossfadesOverOneSecond) {
    AudioScene s;
    const MusicTrack& menu = audiotest::ShippedMusic(s.scene.Context(), "audio/music/menu.ogg");
    const MusicTrack& meadow = audiotest::ShippedMusic(s.scene.Context(), "audio/music/meadow.ogg");
    s.audio->PlayMusic(&menu);
    s.Advance(0.5);
    EXPECT_NEAR(s.audio->MusicGain(menu), 0.5, 0.02);
    s.Advance(1);
    EXPECT_EQ(s.audio->MusicGain(menu), 1);
    s.audio->PlayMusic(&meadow);
    s.Advance(0.5);
    EXPECT_NEAR(s.audio->MusicGain(menu), 0.5, 0.02);
    EXPECT_NEAR(s.audio->MusicGain(meadow), 0.5, 0.02);
    s.Advance(0.6);
    EXPECT_EQ(s.audio->MusicGain(menu), 0);
    EXPECT_EQ(s.audio->MusicGain(meadow), 1);
    EXPECT_EQ(s.audio->CurrentMusic(), &meadow);
}

// Focus, the background and a full-screen ad each hold the sound; it comes back when none does.
TEST(AudioSystem, HeldWhileAnyReasonHoldsIt) {
    AudioScene s;
    TraceCapture trace;
    s.audio->SetHeld(AudioSystem::FOCUS_LOST, true);
    s.scene.SetWorldHeld(true);   // what a full-screen ad does
    s.audio->BeginFrame();
    s.audio->SetHeld(AudioSystem::FOCUS_LOST, false);
    EXPECT_TRUE(s.audio->Held());
    s.audio->Play(Key(s));          // nobody would hear it: it takes no channel
    EXPECT_EQ(s.audio->CopiesPlaying(Key(s)), 0);
    s.scene.SetWorldHeld(false);
    s.audio->BeginFrame();
    EXPECT_FALSE(s.audio->Held());
    s.audio->Play(Key(s));
    EXPECT_EQ(s.audio->CopiesPlaying(Key(s)), 1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"sound key", "sound key"}));   // the game started both
}

TEST(AudioSystem, PlayingAllocatesNothing) {
    if (!test_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    AudioScene s;
    const SoundClip& key = Key(s);
    s.audio->Play(key);
    const long before = test_support::AllocationCount();
    for (int i = 0; i < 100; ++i) s.audio->PlayAt(key, {static_cast<float>(i % 9 - 4), 0});
    EXPECT_EQ(test_support::AllocationCount() - before, 0);
}

// The rest runs on a real SDL_mixer device: SDL's dummy driver mixes on its audio thread without
// hardware (CTest sets SDL_AUDIODRIVER=dummy).
class OnADevice : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    }
    static AudioSystem::Settings Device() {
        AudioSystem::Settings settings = AudioScene::Quiet();
        settings.openDevice = true;
        return settings;
    }
};

TEST_F(OnADevice, VolumesApplyAtOnceToWhatPlays) {
    AudioScene s(Device());
    ASSERT_TRUE(s.audio->DeviceOpen());
    const MusicTrack& meadow = audiotest::ShippedMusic(s.scene.Context(), "audio/music/meadow.ogg");
    s.audio->SetSoundVolume(50);
    s.audio->Play(Finish(s));
    s.audio->PlayMusic(&meadow);
    const int music = s.audio->MusicChannel();
    s.Advance(1.1);   // faded in
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_TRUE(Mix_Playing(music));
    EXPECT_EQ(Mix_Volume(0, -1), 51);   // half, with the effects' headroom
    EXPECT_EQ(Mix_Volume(music, -1), 90);   // 70% by default
    s.audio->SetSoundVolume(0);
    s.audio->SetMusicVolume(0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_Volume(music, -1), 0);
    s.audio->SetMusicVolume(250);
    EXPECT_EQ(s.audio->MusicVolume(), 100);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME);
}

TEST_F(OnADevice, AWindowRunsDeviceOpensOnceTheFirstFrameIsShownWithTheTuneAlreadyChosen) {
    AudioSystem::Settings settings = Device();
    settings.openAfterFirstFrame = true;
    AudioScene s(settings);
    const MusicTrack& meadow = audiotest::ShippedMusic(s.scene.Context(), "audio/music/meadow.ogg");
    s.audio->BeginFrame();   // the first frame chooses the tune, silently
    s.audio->PlayMusic(&meadow);
    s.audio->SetHeld(AudioSystem::FOCUS_LOST, true);
    s.Advance(0.5);
    EXPECT_FALSE(s.audio->DeviceOpen());
    EXPECT_EQ(s.audio->CurrentMusic(), &meadow);
    s.audio->BeginFrame();
    ASSERT_TRUE(s.audio->DeviceOpen());
    const int music = s.audio->MusicChannel();
    EXPECT_TRUE(Mix_Playing(music));
    EXPECT_EQ(Mix_Paused(music), 1) << "still held";
    s.audio->SetHeld(AudioSystem::FOCUS_LOST, false);
    EXPECT_EQ(Mix_Paused(music), 0);
    s.Advance(1.1);
    EXPECT_EQ(Mix_Volume(music, -1), 90) << "faded in, at 70%";
}

TEST_F(OnADevice, LosingFocusOrGoingToTheBackgroundPausesEverythingUntilBack) {
    AudioScene s(Device());
    ASSERT_TRUE(s.audio->DeviceOpen());
    Input input;
    EventPump pump(input);
    pump.SetAudio(s.audio);
    s.audio->Play(Finish(s));
    auto send = [&](uint32_t type, uint8_t windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        pump.HandleEvent(e);
    };
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Mix_Paused(0), 1);
    send(SDL_APP_DIDENTERBACKGROUND);
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Mix_Paused(0), 1);   // still in the background
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_TRUE(Mix_Playing(0));
}

TEST(AudioSystemDevice, WithNoDeviceToOpenItWarnsOnceAndPlaysOnSilently) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        AudioSystem::Settings settings = AudioScene::Quiet();
        settings.openDevice = true;
        AudioScene s(settings);
        EXPECT_FALSE(s.audio->DeviceOpen());
        s.audio->Play(Key(s));
        EXPECT_EQ(s.audio->CopiesPlaying(Key(s)), 1);
    }
    if (was) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].second.find("No sound"), std::string::npos) << log.lines[0].second;
}
