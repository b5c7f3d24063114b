#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A stretch of rich text drawn in one style.
struct RichTextRun {
    std::string text;
    std::optional<Color> color;   // none: the label's colour
    float size = 0;               // in canvas units; 0: the label's size
    bool bold = false;

    bool operator==(const RichTextRun&) const = default;
};

// Splits marked-up text into runs. Tags: <color=#rgb>, <color=#rgba>, <color=#rrggbb>,
// <color=#rrggbbaa> (the value may be quoted) closed by </color>; <size=N> closed by </size>;
// <b> closed by </b>. Tags nest; a tag left open runs to the end. Anything that is not a known
// tag, such as a closing tag with nothing to close, is shown as written.
void ParseRichText(std::string_view markup, std::vector<RichTextRun>& runs);

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseTagColor(std::string_view text);

}  // namespace engine
