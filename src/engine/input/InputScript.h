#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/storage/FileText.h"

namespace engine {

// A malformed input script; the message names the file and the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A timed input script: JSON Lines, each {"t": seconds, <one action>}, in time order. A recording of
// a window session is a script too, with a header line first (seed, screen size, the saved
// preferences it started from) and a frame line for every frame it ran (docs/recording.md). This is
// the one place scripts are read; the named input, the widgets and the clock each play their part.
struct InputScript {
    enum class Control : uint8_t { Left, Right, Jump, Back };
    enum class Action : uint8_t {
        Press, Release,      // a named control: left, right, jump, back
        Horizontal,          // the axis "Horizontal" held at a value from -1 to 1
        Tap,                 // touch the centre of the shown widget of that name and lift
        Down, Slide, Up,     // a finger held on a named widget, slid onto another, lifted
        Pointer,             // a raw pointer action at a drawing-area position (recordings)
        Screen,              // the drawing area's new size in pixels
        Frame,               // a frame ran at this time (recordings): kept in frameTimes, never as a step
    };
    enum class PointerKind : uint8_t { Press, Move, Release };

    static constexpr int MOUSE_ID = -1;
    static constexpr int MAX_POINTER_ID = 9;   // fingers of a recording are 0 to 9
    static constexpr int MAX_HELD_FINGERS = 4; // fingers held on named widgets at once
    static constexpr uintmax_t MAX_FILE_BYTES = INPUT_SCRIPT_FILE_LIMIT.bytes;
    // A recording's longest line is its header, which holds a preference file of at most 1 MB. A
    // longer line is no script's, and parsing it would take several times its size.
    static constexpr size_t MAX_LINE_BYTES = 4 * MEGABYTE;

    // Which names of `names` a step uses.
    struct Widgets {
        uint32_t widget;   // Tap, Down, Up; Slide: the widget the finger is on
        uint32_t to;       // Slide: the widget it slides onto
    };

    // One line. A recording holds millions, so a step is kept to 24 bytes, about a line's length.
    struct Step {
        double t = 0;
        uint32_t line = 0;
        Action action = Action::Press;
        Control control = Control::Left;            // Press, Release
        PointerKind pointer = PointerKind::Press;   // Pointer
        int8_t pointerId = MOUSE_ID;                // Pointer
        union {
            Vec2 position{};   // Pointer: where; Screen: the size; Horizontal: the value, in x
            Widgets widgets;   // Tap, Down, Slide, Up
        };

        float Value() const { return position.x; }   // Horizontal
    };

    // The widget names the steps give, one after the other in one buffer: a step names its own by
    // number, so a line costs no string of its own.
    class Names {
    public:
        uint32_t Add(std::string_view name);
        void Reserve(size_t names, size_t bytes) {
            _ends.reserve(names);
            _text.reserve(bytes);
        }
        std::string_view operator[](uint32_t index) const {
            const uint32_t begin = index == 0 ? 0 : _ends[index - 1];
            return std::string_view(_text).substr(begin, _ends[index] - begin);
        }
        size_t Count() const { return _ends.size(); }

    private:
        std::string _text;
        std::vector<uint32_t> _ends;   // where each name ends in _text
    };

    // The first line of a recording. Each field is absent when the header does not give it.
    struct Header {
        bool present = false;
        int line = 0;
        std::optional<uint64_t> seed;
        std::optional<int> width, height;
        std::optional<nlohmann::ordered_json> prefs;   // an object of integers and strings
        nlohmann::ordered_json options = nlohmann::ordered_json::object();   // the program's own, as it ran
    };

    Header header;
    std::vector<Step> steps;          // every line but the header and the frame lines, in order
    std::vector<double> frameTimes;   // the times of the frame lines; empty for a script that follows the game's own clock
    Names names;

    std::string_view WidgetOf(const Step& step) const { return names[step.widgets.widget]; }
    std::string_view SlidOnto(const Step& step) const { return names[step.widgets.to]; }

    // Throws InputScriptError naming `source` and the line.
    static InputScript Parse(std::istream& in, const std::string& source);
    // Reads the file a line at a time, never whole, and reserves for its lines before it reads
    // them, so that a script costs about its own size.
    static InputScript ParseFile(const std::string& path);
    static const char* ControlName(Control control);
};

static_assert(sizeof(InputScript::Step) == 24);

}  // namespace engine
