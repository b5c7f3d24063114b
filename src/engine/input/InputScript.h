#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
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
    enum class Control { Left, Right, Jump, Back };
    enum class Action {
        Press, Release,      // a named control: left, right, jump, back
        Horizontal,          // the axis "Horizontal" held at a value from -1 to 1
        Tap,                 // touch the centre of the shown widget of that name and lift
        Down, Slide, Up,     // a finger held on a named widget, slid onto another, lifted
        Pointer,             // a raw pointer action at a drawing-area position (recordings)
        Screen,              // the drawing area's new size in pixels
        Frame,               // a frame ran at this time (recordings)
    };
    enum class PointerKind { Press, Move, Release };

    static constexpr int MOUSE_ID = -1;
    static constexpr int MAX_POINTER_ID = 9;   // fingers of a recording are 0 to 9
    static constexpr int MAX_HELD_FINGERS = 4; // fingers held on named widgets at once
    static constexpr uintmax_t MAX_FILE_BYTES = INPUT_SCRIPT_FILE_LIMIT.bytes;

    struct Step {
        double t = 0;
        int line = 0;
        Action action = Action::Press;
        Control control = Control::Left;   // Press, Release
        float value = 0;                   // Horizontal
        std::string widget;                // Tap, Down, Up; Slide: the widget the finger is on
        std::string to;                    // Slide: the widget it slides onto
        PointerKind pointer = PointerKind::Press;
        int pointerId = MOUSE_ID;
        Vec2 position;                     // Pointer: where; Screen: the size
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
    std::vector<Step> steps;

    // The times of the frame lines, in order; empty for a script that follows the game's own clock.
    std::vector<double> FrameTimes() const;

    // Throws InputScriptError naming `source` and the line.
    static InputScript Parse(std::istream& in, const std::string& source);
    static InputScript ParseFile(const std::string& path);
    static const char* ControlName(Control control);
};

}  // namespace engine
