#include "engine/math/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string ToCharsShortest(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
}

// Doubles of every kind: random bit patterns, widened floats, short decimals, whole numbers, powers
// of ten at the switch between fixed and scientific, the ends of the range.
std::vector<double> NumberTextSamples() {
    std::vector<double> values = {0.0, -0.0, 1, -1, 0.1, 0.25, 1.0 / 3, 2.0 / 3, 35, 100000, 1e15, 1e16, 1e21, 1e22,
                                  123456789012345678.0, 1e-4, 1e-5, 1.5e-7, 0.0001234, 12345.678, 5e-324, 2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 9007199254740993.0,
                                  0.3, 1e23, 8.41e21, 5e-310, 4.35, 0.016666666666666666, 240.00000000000003};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        const float f = std::uniform_real_distribution<float>(-2000, 2000)(random);
        values.push_back(f);
        values.push_back(std::round(random() % 100000) / 1000.0);
        values.push_back(std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000));
        values.push_back(std::pow(10.0, static_cast<int>(random() % 60) - 30));
    }
    return values;
}

TEST(NumberText, WritesWhatToCharsWritesForEveryKindOfDouble) {
    for (double value : NumberTextSamples())
        ASSERT_EQ(engine::NumberText::Format(value), ToCharsShortest(value)) << std::hexfloat << value;
}

TEST(NumberText, ReadsBackTheSameDouble) {
    for (double value : NumberTextSamples()) {
        double back = 0;
        ASSERT_TRUE(engine::NumberText::Parse(engine::NumberText::Format(value), back)) << value;
        ASSERT_EQ(back, value);
        ASSERT_EQ(std::signbit(back), std::signbit(value));
    }
}

TEST(NumberText, WritesInfinitiesAndNotANumberAsToCharsDoes) {
    EXPECT_EQ(engine::NumberText::Format(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(engine::NumberText::Format(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(engine::NumberText::Format(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// Parses `text` both ways; the two must agree on whether it is a number and on which one.
template <class N>
void ExpectParsedAsFromCharsDoes(std::string_view text, const char* type) {
    N expected = 42, got = 42;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool accepted = ec == std::errc() && end == text.data() + text.size();
    EXPECT_EQ(engine::NumberText::Parse(text, got), accepted) << "'" << text << "' as " << type;
    if (accepted && !std::isnan(expected)) {
        EXPECT_EQ(got, expected) << text;
    }
    if (!accepted) {
        EXPECT_EQ(got, 42) << "'" << text << "' leaves the number alone";
    }
}

// What std::from_chars accepts, and nothing more: the whole text, no blank, '+' or hexadecimal.
TEST(NumberText, ParsesExactlyWhatFromCharsParses) {
    const char* texts[] = {"0", "-0", "35", "0.25", "1e26", "1E-5", ".5", "5.", "-.5", "1e400", "-1e400", "1e-400", "inf",
                           "-inf", "nan", "infinity", "", " 1", "1 ", "+1", "0x10", "1x", "--1", "1e", "e5", "1.2.3",
                           "12abc", "-", ".", "3.4028235e38", "3.5e38", "1e-50", "0.000001", "7e-46", "4.9406564584124654e-324"};
    for (const char* text : texts) {
        ExpectParsedAsFromCharsDoes<double>(text, "double");
        ExpectParsedAsFromCharsDoes<float>(text, "float");
    }
}

}  // namespace
