#include "engine/platform/SessionRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

SessionRecorder::SessionRecorder(Scene& scene, const Clock& clock, const std::string& path, uint64_t seed,
                                 nlohmann::ordered_json prefs, nlohmann::ordered_json options, Vec2 screenSize)
    : _scene(scene), _clock(clock), _name("'" + path + "'"), _seed(seed), _prefs(std::move(prefs)),
      _options(std::move(options)), _screen(screenSize) {
    _line.reserve(256);
    std::string problem;
    _file = OutputFile::Open(path, problem);
    if (_file) _out = _file->Stream();
    else _openError = "cannot write the recording to " + _name + ": " + problem;
}

SessionRecorder::~SessionRecorder() {
    std::string ignored;
    Close(ignored);
}

bool SessionRecorder::Close(std::string& error) {
    if (_out) {
        if (!_headerWritten) WriteHeader();   // a session without a frame still says how it started
        std::string problem;
        if (!_lostBecause.empty()) _file->Abandon();
        else if (!_file->Commit(problem)) _lostBecause = problem;
        _file.reset();
        _out = nullptr;
    }
    if (_lostBecause.empty()) return true;
    error = "the recording could not be written to " + _name + ": " + _lostBecause;
    return false;
}

void SessionRecorder::Lost() {
    // Keeps the first reason only. Callers set errno to 0 beforehand, so a stale value is not
    // mistaken for the cause, and 0 here means that the library gave none.
    if (_lostBecause.empty()) _lostBecause = errno ? std::strerror(errno) : "write failed";
}

void SessionRecorder::BeginLine() {
    _line.clear();
    // The object stays open: callers append fields that each begin with a comma, and EndLine adds
    // the closing brace.
    Append("{\"t\":");
    AppendNumber(_clock.Now());
}

void SessionRecorder::Append(const char* text) { _line += text; }

// The shortest text that reads back as the same double, so that a replay meets the same times and
// the same positions exactly. Floats are widened first: their double reads back to the same float.
void SessionRecorder::AppendNumber(double value) {
    char digits[NumberText::MAX_LENGTH];
    _line.append(digits, NumberText::Write(value, digits));
}

void SessionRecorder::EndLine() {
    _line += "}\n";
    // After Close a pointer action can still arrive through the observer; it is dropped here.
    if (!_out || !_lostBecause.empty()) return;
    errno = 0;
    if (std::fwrite(_line.data(), 1, _line.size(), _out) != _line.size()) Lost();
}

void SessionRecorder::WriteHeader() {
    _headerWritten = true;
    nlohmann::ordered_json header;
    header["seed"] = _seed;
    header["width"] = static_cast<int>(_screen.x);
    header["height"] = static_cast<int>(_screen.y);
    header["prefs"] = _prefs;
    if (!_options.empty()) header["options"] = _options;
    // Indent -1 keeps the header on one line. Invalid UTF-8 in the preferences or options is
    // replaced, where the default handler would throw.
    _line = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _line.pop_back();   // EndLine closes the object
    EndLine();
}

void SessionRecorder::BeginFrame() {
    if (!_out) return;
    if (!_gui) {
        _gui = _scene.GetSystem<GuiSystem>();
        if (_gui) _gui->SetSdlPointerObserver([this](const PointerRouter::Action& a) { WritePointer(a); });
    }
    const Vec2 screen = _gui ? _gui->ScreenSize() : _screen;
    if (!_headerWritten) {
        _screen = screen;
        WriteHeader();
    }
    BeginLine();
    Append(",\"frame\":true");
    EndLine();
    if (screen != _screen) {
        _screen = screen;
        BeginLine();
        Append(",\"screen\":[");
        AppendNumber(screen.x);
        Append(",");
        AppendNumber(screen.y);
        Append("]");
        EndLine();
    }
    // What the keyboard and the controllers fed this frame: the event pump has fed them already.
    Input& input = Input::Of(_scene);
    const float horizontal = input.GetAxis(Input::HORIZONTAL);
    if (horizontal != _horizontal) {
        _horizontal = horizontal;
        BeginLine();
        Append(",\"horizontal\":");
        AppendNumber(horizontal);
        EndLine();
    }
    auto button = [this, &input](const char* name, const char* control, bool& was) {
        const bool held = input.GetButton(name);
        if (held == was) return;
        was = held;
        BeginLine();
        Append(held ? ",\"press\":\"" : ",\"release\":\"");
        Append(control);
        Append("\"");
        EndLine();
    };
    button(Input::JUMP, "jump", _jump);
    button(Input::BACK, "back", _back);
}

void SessionRecorder::WritePointer(const PointerRouter::Action& action) {
    BeginLine();
    switch (action.kind) {
        case PointerRouter::ActionKind::Press: Append(",\"pointer\":\"press\""); break;
        case PointerRouter::ActionKind::Move: Append(",\"pointer\":\"move\""); break;
        case PointerRouter::ActionKind::Release: Append(",\"pointer\":\"release\""); break;
    }
    Append(",\"id\":");
    AppendNumber(action.pointerId);
    Append(",\"at\":[");
    AppendNumber(action.position.x);
    Append(",");
    AppendNumber(action.position.y);
    Append("]");
    EndLine();
}

}  // namespace engine
