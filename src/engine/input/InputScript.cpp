#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <istream>

#include "engine/log/Excerpt.h"
#include "engine/math/Limits.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it lets callers use a value right after the check that would have refused it.
[[noreturn]] void Fail(const std::string& source, int line, const std::string& problem) {
    throw InputScriptError(source + ": line " + std::to_string(line) + ": " + problem);
}

// An empty line finds no character and counts as blank. The \r is in the set because getline can
// leave it at the end of lines from CRLF text.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

struct ActionName {
    const char* name;
    InputScript::Action action;
};
// A new action needs a row here, its name in ACTION_LIST and a case in ReadAction; its extra
// members, if it has some, go into IsExtraOf and Allows.
constexpr ActionName ACTIONS[] = {
    {"press", InputScript::Action::Press},   {"release", InputScript::Action::Release},
    {"horizontal", InputScript::Action::Horizontal}, {"tap", InputScript::Action::Tap},
    {"down", InputScript::Action::Down},     {"slide", InputScript::Action::Slide},
    {"up", InputScript::Action::Up},         {"pointer", InputScript::Action::Pointer},
    {"screen", InputScript::Action::Screen}, {"frame", InputScript::Action::Frame},
};
constexpr const char* ACTION_LIST = "press, release, horizontal, tap, down, slide, up, pointer, screen or frame";

// ReadHeader treats a key it does not test for as "prefs", so a name added here needs its own
// branch there.
const char* const HEADER_MEMBERS[] = {"seed", "width", "height", "prefs", "options"};

bool IsHeaderMember(const std::string& key) {
    return std::find(std::begin(HEADER_MEMBERS), std::end(HEADER_MEMBERS), key) != std::end(HEADER_MEMBERS);
}

// A header is the first line, without "t", made of header members only.
bool LooksLikeHeader(const Json& json) {
    if (json.contains("t")) return false;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!IsHeaderMember(it.key())) return false;
    // A line with an unknown key is read as a step instead: {"seed": 1, "sed": 2} is then refused
    // for its missing "t". An empty object passes the loop and counts as a header that gives
    // nothing.
    return true;
}

// Pointers may stray past the window's edge while a finger drags, never this far.
constexpr Range POINTER_PIXELS{-100'000, 100'000};

bool IsPair(const Json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

class LineReader {
public:
    LineReader(const std::string& source, int line, const Json& json, InputScript::Names& names)
        : _source(source), _line(line), _json(json), _names(names) {}

    void ReadHeader(InputScript::Header& header) const {
        header.present = true;
        for (auto it = _json.begin(); it != _json.end(); ++it) {
            const std::string& key = it.key();
            if (key == "seed") {
                if (!it->is_number_unsigned()) Problem("\"seed\" must be a whole number, 0 or more");
                header.seed = it->get<uint64_t>();
            } else if (key == "width" || key == "height") {
                if (!it->is_number_integer()) Problem("\"" + Excerpt(key) + "\" must be a number of pixels, 1 or more");
                (key == "width" ? header.width : header.height) = static_cast<int>(Number(key.c_str(), *it, limits::SCREEN_PIXELS));
            } else if (key == "options") {
                if (!it->is_object()) Problem("\"options\" must be an object");
                header.options = *it;
            } else {
                if (!it->is_object()) Problem("\"prefs\" must be an object of saved values");
                for (auto v = it->begin(); v != it->end(); ++v)
                    if (!v->is_number_integer() && !v->is_string())
                        Problem("\"prefs\": \"" + Excerpt(v.key()) + "\" must be an integer or a string");
                header.prefs = *it;
            }
        }
    }

    InputScript::Step ReadStep(double time) const {
        InputScript::Step step;
        step.t = time;
        step.line = static_cast<uint32_t>(_line);
        const ActionName* found = nullptr;
        for (auto it = _json.begin(); it != _json.end(); ++it) {
            const std::string& key = it.key();
            if (key == "t") continue;
            const ActionName* action = nullptr;
            for (const ActionName& a : ACTIONS)
                if (key == a.name) action = &a;
            if (!action && !IsExtraOf(key)) Problem("unknown member \"" + Excerpt(key) + "\"");
            if (!action) continue;
            if (found) Problem(std::string("needs exactly one action (") + ACTION_LIST + ")");
            found = action;
        }
        if (!found) Problem(std::string("needs exactly one action (") + ACTION_LIST + ")");
        step.action = found->action;
        const Json& value = _json[found->name];
        for (auto it = _json.begin(); it != _json.end(); ++it)
            if (IsExtraOf(it.key()) && !Allows(step.action, it.key()))
                Problem("\"" + Excerpt(it.key()) + "\" does not belong with \"" + found->name + "\"");
        ReadAction(step, found->name, value);
        return step;
    }

    [[noreturn]] void Problem(const std::string& problem) const { Fail(_source, _line, problem); }

    // A number of the member (already known to be a number) within the range.
    double Number(const std::string& member, const Json& value, Range range) const {
        // A whole number is quoted from its JSON form because double cannot hold every large one:
        // 9007199254740993 would be reported as 9007199254740992.
        const double number = value.get<double>();
        if (!range.Contains(number))
            Problem("\"" + member + "\": " + (value.is_number_integer() ? range.OutOfRange(value.dump()) : range.OutOfRange(number)));
        return number;
    }
    Vec2 Pair(const std::string& member, const Json& value, Range range) const {
        return {static_cast<float>(Number(member + "[0]", value[0], range)),
                static_cast<float>(Number(member + "[1]", value[1], range))};
    }

private:
    static bool IsExtraOf(const std::string& key) { return key == "to" || key == "id" || key == "at"; }
    static bool Allows(InputScript::Action action, const std::string& key) {
        if (action == InputScript::Action::Slide) return key == "to";
        if (action == InputScript::Action::Pointer) return key == "id" || key == "at";
        return false;
    }

    uint32_t WidgetName(const char* member, const Json& value) const {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Problem("\"" + std::string(member) + "\" must name a widget");
        return _names.Add(value.get_ref<const std::string&>());
    }

    void ReadAction(InputScript::Step& step, const char* name, const Json& value) const {
        using Action = InputScript::Action;
        switch (step.action) {
            case Action::Press:
            case Action::Release: {
                if (!value.is_string()) Problem("\"" + std::string(name) + "\" must name a control");
                const std::string control = value.get<std::string>();
                if (control == "left") step.control = InputScript::Control::Left;
                else if (control == "right") step.control = InputScript::Control::Right;
                else if (control == "jump") step.control = InputScript::Control::Jump;
                else if (control == "back") step.control = InputScript::Control::Back;
                else Problem("unknown control \"" + Excerpt(control) + "\" (expected left, right, jump or back)");
                break;
            }
            case Action::Horizontal:
                if (!value.is_number()) Problem("\"horizontal\" must be a number from -1 to 1");
                step.position.x = static_cast<float>(Number("horizontal", value, {-1, 1}));
                break;
            case Action::Tap:
            case Action::Down:
            case Action::Up: step.widgets = {WidgetName(name, value), 0}; break;
            case Action::Slide: {
                const uint32_t widget = WidgetName(name, value);
                const auto to = _json.find("to");
                if (to == _json.end()) Problem("\"slide\" needs \"to\": the widget the finger slides onto");
                step.widgets = {widget, WidgetName("to", *to)};
                break;
            }
            case Action::Pointer: {
                if (value == "press") step.pointer = InputScript::PointerKind::Press;
                else if (value == "move") step.pointer = InputScript::PointerKind::Move;
                else if (value == "release") step.pointer = InputScript::PointerKind::Release;
                else Problem("\"pointer\" must be press, move or release");
                const auto id = _json.find("id");
                if (id == _json.end() || !id->is_number_integer() || id->get<int64_t>() < InputScript::MOUSE_ID ||
                    id->get<int64_t>() > InputScript::MAX_POINTER_ID)
                    Problem("\"id\" must be -1 (the mouse) or a finger from 0 to " +
                            std::to_string(InputScript::MAX_POINTER_ID));
                step.pointerId = static_cast<int8_t>(id->get<int>());
                const auto at = _json.find("at");
                if (at == _json.end() || !IsPair(*at)) Problem("\"at\" must be [x, y] in pixels");
                step.position = Pair("at", *at, POINTER_PIXELS);
                break;
            }
            case Action::Screen:
                if (!IsPair(value)) Problem("\"screen\" must be [width, height] in pixels, 1 or more");
                step.position = Pair("screen", value, limits::SCREEN_PIXELS);
                break;
            case Action::Frame:
                if (value != true) Problem("\"frame\" must be true");
                break;
        }
    }

    const std::string& _source;
    int _line;
    const Json& _json;
    InputScript::Names& _names;
};

// Which widgets the script's fingers hold, so that a lift or a slide names a held one.
class HeldFingers {
public:
    void Apply(const InputScript::Step& step, const InputScript& script, const LineReader& reader) {
        using Action = InputScript::Action;
        if (step.action == Action::Down) {
            const std::string_view widget = script.WidgetOf(step);
            Refuse(widget, reader);
            if (_held.size() >= size_t(InputScript::MAX_HELD_FINGERS))
                reader.Problem("more than " + std::to_string(InputScript::MAX_HELD_FINGERS) + " fingers held at once");
            _held.emplace_back(widget);
        } else if (step.action == Action::Slide) {
            auto it = Holding(script.WidgetOf(step), reader);
            const std::string_view to = script.SlidOnto(step);
            if (to != *it) Refuse(to, reader);
            *it = to;
        } else if (step.action == Action::Up) {
            _held.erase(Holding(script.WidgetOf(step), reader));
        }
    }

private:
    std::vector<std::string>::iterator Holding(std::string_view widget, const LineReader& reader) {
        auto it = std::find(_held.begin(), _held.end(), widget);
        if (it == _held.end()) reader.Problem("no finger holds \"" + Excerpt(widget) + "\"");
        return it;
    }
    void Refuse(std::string_view widget, const LineReader& reader) const {
        if (std::find(_held.begin(), _held.end(), widget) != _held.end())
            reader.Problem("a finger already holds \"" + Excerpt(widget) + "\"");
    }
    std::vector<std::string> _held;
};

// Whether a line may hold widget names, each no longer than its text in the line: it names an action
// that takes one, or spells a member with escapes.
bool MayNameWidgets(std::string_view text) {
    for (const char* key : {"\"tap\"", "\"down\"", "\"slide\"", "\"up\"", "\\"})
        if (text.find(key) != std::string_view::npos) return true;
    return false;
}

// Reads a script's lines in order into it, checking each against those before.
class ScriptLines {
public:
    ScriptLines(InputScript& script, const std::string& source) : _script(script), _source(source) {}

    void Read(const std::string& text, int line) {
        if (text.size() > InputScript::MAX_LINE_BYTES)
            Fail(_source, line, "holds " + std::to_string(text.size()) + " bytes, more than the " +
                                    std::to_string(InputScript::MAX_LINE_BYTES / MEGABYTE) + " MB a line may hold");
        if (IsBlank(text)) return;
        JsonProblem problem;
        const std::optional<Json> parsed = ParseOrderedJsonText(text, problem);
        if (!parsed && problem.kind == JsonProblem::Kind::NumberTooLarge)
            Fail(_source, line, "\"" + Excerpt(problem.Member()) + "\": " + problem.message);
        if (!parsed && problem.kind == JsonProblem::Kind::TooDeep) Fail(_source, line, problem.message);
        if (!parsed || !parsed->is_object()) Fail(_source, line, "not a JSON object");
        const LineReader reader(_source, line, *parsed, _script.names);
        const bool header = _first && LooksLikeHeader(*parsed);
        _first = false;
        if (header) {
            _script.header.line = line;
            reader.ReadHeader(_script.header);
            return;
        }
        auto t = parsed->find("t");
        if (t == parsed->end() || !t->is_number()) Fail(_source, line, "\"t\" must be a number of seconds, 0 or more");
        const double time = t->get<double>();
        if (!limits::RUN_SECONDS.Contains(time))
            Fail(_source, line, "\"t\": " + limits::RUN_SECONDS.OutOfRange(time));
        if (time < _lastTime) Fail(_source, line, "\"t\" goes back in time");
        _lastTime = time;
        const InputScript::Step step = reader.ReadStep(time);
        if (step.action == InputScript::Action::Frame) {
            if (time <= _lastFrame) Fail(_source, line, "a frame at the time of the frame before");
            _lastFrame = time;
            _script.frameTimes.push_back(time);
            return;
        }
        _fingers.Apply(step, _script, reader);
        _script.steps.push_back(step);
    }

private:
    InputScript& _script;
    const std::string& _source;
    HeldFingers _fingers;
    double _lastTime = 0, _lastFrame = -1;
    bool _first = true;
};

}  // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& source) {
    InputScript script;
    ScriptLines lines(script, source);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) lines.Read(text, line);
    return script;
}

InputScript InputScript::ParseFile(const std::string& path) {
    FileLines file(path, INPUT_SCRIPT_FILE_LIMIT);
    std::string text;
    // Counted first, so that nothing grows by doubling: every line may be a step, every line that
    // mentions a frame may be one, and a line that may name widgets holds their names. Room
    // reserved and never used is never touched.
    size_t count = 0, frames = 0, naming = 0, nameBytes = 0;
    while (file.Next(text)) {
        ++count;
        frames += text.find("\"frame\"") != std::string::npos;
        if (MayNameWidgets(text)) {
            ++naming;
            nameBytes += text.size();
        }
    }
    file.Rewind();
    InputScript script;
    script.steps.reserve(count);
    script.frameTimes.reserve(frames);
    script.names.Reserve(2 * naming, nameBytes);
    ScriptLines lines(script, path);
    for (int line = 1; file.Next(text); ++line) lines.Read(text, line);
    if (!file.Problem().empty()) throw InputScriptError(path + ": " + file.Problem());
    return script;
}

uint32_t InputScript::Names::Add(std::string_view name) {
    if (_text.size() + name.size() > UINT32_MAX) throw std::length_error("the widget names of a script pass 4 GB");
    _text.append(name);
    _ends.push_back(static_cast<uint32_t>(_text.size()));
    return static_cast<uint32_t>(_ends.size() - 1);
}

const char* InputScript::ControlName(Control control) {
    switch (control) {
        case Control::Left: return "left";
        case Control::Right: return "right";
        case Control::Jump: return "jump";
        case Control::Back: return "back";
    }
    return "left";
}

}  // namespace engine
