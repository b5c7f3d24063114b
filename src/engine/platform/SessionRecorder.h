#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/gui/PointerRouter.h"
#include "engine/math/Vec.h"
#include "engine/scene/EngineSystem.h"
#include "engine/storage/OutputFile.h"

namespace engine {

class Clock;
class GuiSystem;
class Scene;

// Records what the player does in a window session, as an input script that replays it
// (docs/recording.md): a header with the seed, the drawing area's size and the saved preferences
// the session started from, then, for every frame, its time and what changed in that frame: the
// named input the keyboard and the controllers fed ("Horizontal", "Jump", "Back"), the drawing
// area's size, and every mouse and finger action SDL handed to the user interface. Add it right
// after the event pump and before any input script, so that it sees the devices alone.
class SessionRecorder : public EngineSystem {
public:
    // Opens `path` for writing; Opened() says whether it could.
    // `options` are the program's own that change the game (written as they are, for the replay).
    SessionRecorder(Scene& scene, const Clock& clock, const std::string& path, uint64_t seed,
                    nlohmann::ordered_json prefs, nlohmann::ordered_json options, Vec2 screenSize);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool Opened() const { return _out != nullptr; }
    const std::string& OpenError() const { return _openError; }

    void BeginFrame() override;
    // Flushes the file and puts it in place. False, with `error` set, when any of it was lost on the way (a
    // full disk shows only here).
    bool Close(std::string& error);

private:
    void WriteHeader();
    void WritePointer(const PointerRouter::Action& action);
    void BeginLine();
    void Append(const char* text);
    void AppendNumber(double value);
    void EndLine();
    void Lost();

    Scene& _scene;
    const Clock& _clock;
    std::unique_ptr<OutputFile> _file;   // put in place by Close when every line went out
    std::FILE* _out = nullptr;
    std::string _name;
    std::string _openError;
    std::string _lostBecause;   // "" while every line has gone out
    uint64_t _seed;
    nlohmann::ordered_json _prefs;
    nlohmann::ordered_json _options;
    GuiSystem* _gui = nullptr;
    bool _headerWritten = false;
    Vec2 _screen;
    float _horizontal = 0;
    bool _jump = false, _back = false;
    std::string _line;   // reused for every line
};

}  // namespace engine
