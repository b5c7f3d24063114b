#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>

#include "engine/log/Excerpt.h"
#include "engine/math/Limits.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& source, int line, const std::string& problem) {
    throw InputScriptError(source + ": line " + std::to_string(line) + ": " + problem);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

struct ActionName {
    const char* name;
    InputScript::Action action;
};
constexpr ActionName ACTIONS[] = {
    {"press", InputScript::Action::Press},   {"release", InputScript::Action::Release},
    {"horizontal", InputScript::Action::Horizontal}, {"tap", InputScript::Action::Tap},
    {"down", InputScript::Action::Down},     {"slide", InputScript::Action::Slide},
    {"up", InputScript::Action::Up},         {"pointer", InputScript::Action::Pointer},
    {"screen", InputScript::Action::Screen}, {"frame", InputScript::Action::Frame},
};
constexpr const char* ACTION_LIST = "press, release, horizontal, tap, down, slide, up, pointer, screen or frame";

const char* const HEADER_MEMBERS[] = {"seed", "width", "height", "prefs", "options"};

bool IsHeaderMember(const std::string& key) {
    return std::find(std::begin(HEADER_MEMBERS), std::end(HEADER_MEMBERS), key) != std::end(HEADER_MEMBERS);
}

// A header is the first line, without "t", made of header members only.
bool LooksLikeHeader(const Json& json) {
    if (json.contains("t")) return false;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!IsHeaderMember(it.key())) return false;
    return true;
}

// Pointers may stray past the window's edge while a finger drags, never this far.
constexpr Range POINTER_PIXELS{-100'000, 100'000};

bool IsPair(const Json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

class LineReader {
public:
    LineReader(const std::string& source, int line, const Json& json) : _source(source), _line(line), _json(json) {}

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
        step.line = _line;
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

    std::string WidgetName(const char* member, const Json& value) const {
        if (!value.is_string() || value.get<std::string>().empty())
            Problem("\"" + std::string(member) + "\" must name a widget");
        return value.get<std::string>();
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
                step.value = static_cast<float>(Number("horizontal", value, {-1, 1}));
                break;
            case Action::Tap:
            case Action::Down:
            case Action::Up: step.widget = WidgetName(name, value); break;
            case Action::Slide: {
                step.widget = WidgetName(name, value);
                const auto to = _json.find("to");
                if (to == _json.end()) Problem("\"slide\" needs \"to\": the widget the finger slides onto");
                step.to = WidgetName("to", *to);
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
                step.pointerId = id->get<int>();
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
};

// Which widgets the script's fingers hold, so that a lift or a slide names a held one.
class HeldFingers {
public:
    void Apply(const InputScript::Step& step, const LineReader& reader) {
        using Action = InputScript::Action;
        if (step.action == Action::Down) {
            Refuse(step.widget, reader);
            if (_held.size() >= size_t(InputScript::MAX_HELD_FINGERS))
                reader.Problem("more than " + std::to_string(InputScript::MAX_HELD_FINGERS) + " fingers held at once");
            _held.push_back(step.widget);
        } else if (step.action == Action::Slide) {
            auto it = Holding(step.widget, reader);
            if (step.to != step.widget) Refuse(step.to, reader);
            *it = step.to;
        } else if (step.action == Action::Up) {
            _held.erase(Holding(step.widget, reader));
        }
    }

private:
    std::vector<std::string>::iterator Holding(const std::string& widget, const LineReader& reader) {
        auto it = std::find(_held.begin(), _held.end(), widget);
        if (it == _held.end()) reader.Problem("no finger holds \"" + Excerpt(widget) + "\"");
        return it;
    }
    void Refuse(const std::string& widget, const LineReader& reader) const {
        if (std::find(_held.begin(), _held.end(), widget) != _held.end())
            reader.Problem("a finger already holds \"" + Excerpt(widget) + "\"");
    }
    std::vector<std::string> _held;
};

}  // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& source) {
    InputScript script;
    HeldFingers fingers;
    std::string text;
    double lastTime = 0, lastFrame = -1;
    bool first = true;
    for (int line = 1; std::getline(in, text); ++line) {
        if (IsBlank(text)) continue;
        JsonProblem problem;
        const std::optional<Json> parsed = ParseOrderedJsonText(text, problem);
        if (!parsed && problem.kind == JsonProblem::Kind::NumberTooLarge)
            Fail(source, line, "\"" + Excerpt(problem.Member()) + "\": " + problem.message);
        if (!parsed && problem.kind == JsonProblem::Kind::TooDeep) Fail(source, line, problem.message);
        if (!parsed || !parsed->is_object()) Fail(source, line, "not a JSON object");
        const LineReader reader(source, line, *parsed);
        const bool header = first && LooksLikeHeader(*parsed);
        first = false;
        if (header) {
            script.header.line = line;
            reader.ReadHeader(script.header);
            continue;
        }
        auto t = parsed->find("t");
        if (t == parsed->end() || !t->is_number()) Fail(source, line, "\"t\" must be a number of seconds, 0 or more");
        const double time = t->get<double>();
        if (!limits::RUN_SECONDS.Contains(time))
            Fail(source, line, "\"t\": " + limits::RUN_SECONDS.OutOfRange(time));
        if (time < lastTime) Fail(source, line, "\"t\" goes back in time");
        lastTime = time;
        const Step step = reader.ReadStep(time);
        if (step.action == Action::Frame) {
            if (time <= lastFrame) Fail(source, line, "a frame at the time of the frame before");
            lastFrame = time;
        }
        fingers.Apply(step, reader);
        script.steps.push_back(step);
    }
    return script;
}

InputScript InputScript::ParseFile(const std::string& path) {
    std::string problem;
    std::optional<std::string> text = ReadFileText(path, INPUT_SCRIPT_FILE_LIMIT, problem);
    if (!text) throw InputScriptError(path + ": " + problem);
    std::istringstream in(std::move(*text));
    return Parse(in, path);
}

std::vector<double> InputScript::FrameTimes() const {
    std::vector<double> times;
    for (const Step& step : steps)
        if (step.action == Action::Frame) times.push_back(step.t);
    return times;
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
