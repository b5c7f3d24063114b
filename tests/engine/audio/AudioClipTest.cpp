#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/OggPages.h"
#include "engine/scene/ContentError.h"
#include "../../support/TempFolder.h"

using namespace engine;

// Whatever a file holds, the clip plays in the mixer's format, at its own length.
TEST(SoundClip, DecodesAnyPcmLayoutIntoStereoAtTheMixersRate) {
    struct Case {
        int channels, rate, bits;
    };
    for (const Case c : {Case{1, 44100, 16}, Case{2, 44100, 16}, Case{1, 22050, 8}, Case{2, 48000, 16}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.rate << " Hz, " << c.bits << " bits");
        const SoundClip clip("beep", audiotest::Wav(c.rate / 10, c.channels, c.rate, c.bits));
        EXPECT_NEAR(clip.Seconds(), 0.1, 0.002);
        EXPECT_EQ(clip.Samples().size() % 2, 0u);
        EXPECT_NE(clip.Samples()[clip.Samples().size() / 2], 0);   // the signal survives the conversion
    }
}

TEST(SoundClip, RefusesWhatIsNotAWholeWav) {
    const std::string wav = audiotest::Wav(4410, 1, 44100, 16);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"text", "not a sound at all", "is not a WAV file"},
        {"empty", "", "is not a WAV file"},
        {"truncated data", wav.substr(0, 60), "cannot be decoded"},
        {"no samples", audiotest::Wav(0, 1, 44100, 16), "holds no samples"},
        {"too long", audiotest::Wav(44100 * 31, 1, 44100, 8), "lasts 31 s, longer than the 30 s a sound effect may last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SoundClip clip("x", c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const AudioFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(MusicTrack, ShippedTunesAreStereoLoopsThatDecodeToTheirLength) {
    EngineContext context;
    for (const char* path : {"audio/music/menu.ogg", "audio/music/meadow.ogg", "audio/music/night.ogg"}) {
        SCOPED_TRACE(path);
        const MusicTrack& track = audiotest::ShippedMusic(context, path);
        EXPECT_EQ(track.Channels(), 2);
        EXPECT_GE(track.Seconds(), 30);
        EXPECT_LE(track.Seconds(), 90);
        track.Decode();
        EXPECT_EQ(track.Samples().size(), static_cast<size_t>(std::lround(track.Seconds() * AudioFormat::RATE)) * 2);
    }
}

// Every page is checked when a tune loads, so a damaged or cut file never reaches the mixer.
TEST(OggPages, FindsTruncationDamageAndTrailingBytes) {
    std::ifstream in(std::filesystem::path(TAGALONG_CONTENT_DIR) / "audio/music/night.ogg", std::ios::binary);
    const std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(OggPagesProblem(ogg), "");
    std::string flipped = ogg;
    flipped[ogg.size() / 2] ^= 0x10;
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"a wav", audiotest::Wav(10, 1, 44100, 16), "is not an Ogg file"},
        {"cut mid-page", ogg.substr(0, ogg.size() - 100), "is truncated"},
        {"cut before its last page", ogg.substr(0, ogg.rfind("OggS")), "does not end the stream"},
        {"one bit flipped", flipped, "checksum does not match"},
        {"bytes after the end", ogg + "OggS", "has data after its end of stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(OggPagesProblem(c.bytes).find(c.problem), std::string::npos) << OggPagesProblem(c.bytes);
    }
}

// A bad path or file is the field's problem: the template, the object and the field are named.
TEST(AudioLibrary, AFieldNamingABadFileFailsNamingTheField) {
    EngineContext context;
    TempFolder folder;
    folder.Write("audio/text.wav", "hello");
    folder.Write("audio/tune.ogg", "hello");
    Content::SetRoot(folder.Path());
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Sound": "audio/missing.wav"})", "level.json: object 'Door': field 'Sound': 'audio/missing.wav' cannot be opened"},
        {R"({"Sound": "audio/text.wav"})", "level.json: object 'Door': field 'Sound': 'audio/text.wav' is not a WAV file"},
        {R"({"Sound": "audio/tune.ogg"})", "level.json: object 'Door': field 'Sound': 'audio/tune.ogg' is not a .wav file"},
        {R"({"Sound": "../outside.wav"})", "level.json: object 'Door': field 'Sound': '../outside.wav' steps up with '..'"},
        {R"({"Sound": 3})", "level.json: object 'Door': field 'Sound': expected the path of a .wav file or null"},
        {R"({"Music": "audio/tune.ogg"})", "level.json: object 'Door': field 'Music': 'audio/tune.ogg' is not an Ogg file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json json = nlohmann::json::parse(c.json);
        Fields fields(json, "level.json", "Door", nullptr, nullptr, nullptr, &context);
        const SoundClip* sound = nullptr;
        const MusicTrack* music = nullptr;
        try {
            fields.Read("Sound", sound);
            fields.Read("Music", music);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    Content::SetRoot(TAGALONG_CONTENT_DIR);
}

TEST(AudioLibrary, LoadsEachFileOnceAndNullNamesNoSound) {
    EngineContext context;
    const SoundClip& first = audiotest::ShippedSound(context, "audio/sfx/key.wav");
    EXPECT_EQ(&audiotest::ShippedSound(context, "audio/sfx/key.wav"), &first);
    EXPECT_EQ(first.Name(), "key");
    const nlohmann::json json = nlohmann::json::parse(R"({"Sound": null})");
    Fields fields(json, "level.json", "Door", nullptr, nullptr, nullptr, &context);
    const SoundClip* sound = &first;
    fields.Read("Sound", sound);
    EXPECT_EQ(sound, nullptr);
}

// A file read outside any scene (a settings file) names no sounds: the field says so.
TEST(AudioLibrary, AFieldReadWithoutAContextFailsNamingTheField) {
    const nlohmann::json json = nlohmann::json::parse(R"({"Sound": "audio/sfx/key.wav"})");
    Fields fields(json, "config/settings.json", "");
    const SoundClip* sound = nullptr;
    try {
        fields.Read("Sound", sound);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "config/settings.json: field 'Sound': names content, which this file cannot load");
    }
}
