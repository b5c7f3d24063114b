#include "engine/gui/RichText.h"

#include "engine/math/NumberText.h"

namespace engine {
namespace {

struct Style {
    std::optional<Color> color;
    float size = 0;
    bool bold = false;
};

constexpr size_t MAX_DEPTH = 16;   // deeper nesting is shown as written

// Each level holds a complete style, so closing a tag just steps back one level. open[depth - 1]
// is the kind of tag that produced styles[depth].
struct State {
    Style styles[MAX_DEPTH + 1];   // styles[0] is the label's own
    // What each open tag changed, innermost last: 'c' colour, 's' size, 'b' bold.
    char open[MAX_DEPTH];
    size_t depth = 0;

    const Style& Current() const { return styles[depth]; }
    bool Push(char kind, const Style& style) {
        if (depth == MAX_DEPTH) return false;
        open[depth] = kind;
        styles[++depth] = style;
        return true;
    }
    bool Pop(char kind) {
        // Only the innermost tag can close: in <b><size=9>x</b> the </b> is refused and shown as
        // text.
        if (depth == 0 || open[depth - 1] != kind) return false;
        --depth;
        return true;
    }
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag (the text between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, State& state) {
    Style next = state.Current();
    if (tag == "b") {
        next.bold = true;
        return state.Push('b', next);
    }
    if (tag == "/b") return state.Pop('b');
    if (tag == "/color") return state.Pop('c');
    if (tag == "/size") return state.Pop('s');
    if (tag.starts_with("color=")) {
        auto c = ParseTagColor(Unquote(tag.substr(6)));
        if (!c) return false;
        next.color = *c;
        return state.Push('c', next);
    }
    if (tag.starts_with("size=")) {
        std::string_view v = Unquote(tag.substr(5));
        float size = 0;
        if (!NumberText::Parse(v, size) || size <= 0) return false;
        next.size = size;
        return state.Push('s', next);
    }
    return false;
}

// Joins text to the last run when the styles match: "a<b></b>c" gives the single run "ac", as the
// empty bold stretch is dropped.
void Append(std::vector<RichTextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    if (!runs.empty()) {
        RichTextRun& last = runs.back();
        if (last.color == style.color && last.size == style.size && last.bold == style.bold) {
            last.text.append(text);
            return;
        }
    }
    runs.push_back({std::string(text), style.color, style.size, style.bold});
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    // Checking every digit first keeps the -1 of Hex out of the sums below.
    for (char c : digits)
        if (Hex(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<uint8_t>(Hex(digits[i]) * 16 + Hex(digits[i + 1])); };
    // Times 17 repeats the digit: 8 gives 136, the same as "88", and f gives 255.
    auto single = [&](size_t i) { return static_cast<uint8_t>(Hex(digits[i]) * 17); };
    switch (digits.size()) {
        case 3: return Color{single(0), single(1), single(2), 255};
        case 4: return Color{single(0), single(1), single(2), single(3)};
        case 6: return Color{pair(0), pair(2), pair(4), 255};
        case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
        default: return std::nullopt;
    }
}

void ParseRichText(std::string_view markup, std::vector<RichTextRun>& runs) {
    runs.clear();
    State state;
    // Text from plainStart up to i has been scanned but not yet appended.
    size_t plainStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        // Without a '>' ahead no further tag can follow, so the rest goes out as text after the
        // loop.
        if (close == std::string_view::npos) break;
        // Copied before ApplyTag changes the state, because the text ahead of the tag belongs to
        // the old style.
        const Style before = state.Current();
        if (!ApplyTag(markup.substr(i + 1, close - i - 1), state)) {
            // Steps past just the '<', not to the '>', so in "1 < 2 <b>x</b>" the <b> is still
            // found after the first '<' fails.
            ++i;   // not a tag: the '<' is text
            continue;
        }
        Append(runs, markup.substr(plainStart, i - plainStart), before);
        i = close + 1;
        plainStart = i;
    }
    Append(runs, markup.substr(plainStart), state.Current());
}

}  // namespace engine
