/*
 * Checks that markup is split into runs of text that share one colour, size and weight, and that
 * tag colours are read from hex digits. Anything that is not a valid tag must come out as plain
 * text, so malformed markup shows on the screen and does not fail.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/gui/RichText.h"

using namespace engine;

namespace {

constexpr Color YELLOW{255, 255, 0, 255};
constexpr Color RED{255, 0, 0, 255};

struct ParseCase {
    const char* markup;
    // In each run, std::nullopt means no colour was given and size 0 means no size was given.
    std::vector<RichTextRun> runs;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.markup; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsTheMarkupIntoStyledRuns) {
    // The stale run has to vanish: the parser replaces the contents and does not append, even for
    // markup that gives no runs.
    std::vector<RichTextRun> runs{{"left over from before", RED, 3, true}};   // the buffer is reused
    ParseRichText(GetParam().markup, runs);
    EXPECT_EQ(runs, GetParam().runs);
}

// Styles nest, so "now" is red and still bold inside <b>. A closing tag that does not match the
// open one stays as text and leaves the style on, as in "<b>x</color>". A tag with no text after
// it makes no run.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"2/3", {{"2/3", std::nullopt, 0, false}}},
        ParseCase{"<color=#ff0>2</color>/3", {{"2", YELLOW, 0, false}, {"/3", std::nullopt, 0, false}}},
        ParseCase{"<color=\"#ffff00\">a</color>", {{"a", YELLOW, 0, false}}},
        ParseCase{"<color=#ff000080>a", {{"a", Color{255, 0, 0, 128}, 0, false}}},   // open to the end
        ParseCase{"<size=48>big</size> small", {{"big", std::nullopt, 48, false}, {" small", std::nullopt, 0, false}}},
        ParseCase{"<b>Go <color=#f00>now</color></b>!",
                  {{"Go ", std::nullopt, 0, true}, {"now", RED, 0, true}, {"!", std::nullopt, 0, false}}},
        // Not tags: shown as written.
        ParseCase{"a < b > c", {{"a < b > c", std::nullopt, 0, false}}},
        ParseCase{"</color>x", {{"</color>x", std::nullopt, 0, false}}},
        ParseCase{"<color=yellow>x", {{"<color=yellow>x", std::nullopt, 0, false}}},
        ParseCase{"<size=-3>x", {{"<size=-3>x", std::nullopt, 0, false}}},
        ParseCase{"<b>x</color>", {{"x</color>", std::nullopt, 0, true}}},
        ParseCase{"<b>", {}},
        ParseCase{"", {}}));

TEST(RichText, ColoursComeInShortAndLongForms) {
    EXPECT_EQ(ParseTagColor("#ff0"), YELLOW);
    // Short forms double each digit, so the alpha 8 becomes 0x88 = 136, while the long form's 80
    // is 0x80 = 128.
    EXPECT_EQ(ParseTagColor("#f008"), (Color{255, 0, 0, 136}));
    EXPECT_EQ(ParseTagColor("#FFFF00"), YELLOW);
    EXPECT_EQ(ParseTagColor("#ff000080"), (Color{255, 0, 0, 128}));
    // Four digits are a short colour with alpha, not a cut-off long one: f, f, 0, 0 gives yellow
    // with zero alpha.
    EXPECT_EQ(ParseTagColor("#ff00"), (Color{255, 255, 0, 0}));
    EXPECT_EQ(ParseTagColor("ff0"), std::nullopt);
    EXPECT_EQ(ParseTagColor("#ff"), std::nullopt);
    EXPECT_EQ(ParseTagColor("#ggg"), std::nullopt);
}

TEST(RichText, NestingDeeperThanTheLimitIsShownAsWritten) {
    std::string markup;
    // One more than the 16 levels that are taken as tags, so the last <b> is left in the text
    // while the 16 before it still make the run bold.
    for (int i = 0; i < 17; ++i) markup += "<b>";
    std::vector<RichTextRun> runs;
    ParseRichText(markup + "x", runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x");
    EXPECT_TRUE(runs[0].bold);
}

}  // namespace
