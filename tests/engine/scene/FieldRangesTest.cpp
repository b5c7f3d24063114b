/*
 * Checks how Fields reads JSON numbers: which ones it takes, which it refuses and the exact words
 * of the refusal. The loading tests go through Problem, which wraps a small JSON object in a
 * Fields, lets a lambda perform the read and turns the outcome into a string, so success and
 * failure are compared in the same way. Expected errors are joined from Prefix and the part that
 * depends on the value. The last test calls Range directly, for the number format those messages
 * rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

using namespace engine;

namespace {

// Reads field "v" of `json` the way `read` says; "" when it loads, else the whole error text.
template <class Read>
std::string Problem(const nlohmann::json& json, Read read) {
    try {
        // The file and object named here have to agree with the text in Prefix. Only a
        // ContentError becomes text; another kind of exception leaves this helper and fails the
        // test.
        Fields fields(json, "defs/test.json", "Box");
        read(fields);
        return "";
    } catch (const ContentError& e) {
        return e.what();
    }
}

// Takes a path as well as a plain name: "v.y" for a coordinate and "v[2]" for a list entry.
std::string Prefix(const std::string& field) { return "defs/test.json: object 'Box': field '" + field + "': "; }

}  // namespace

TEST(FieldRanges, ANumberIsTakenWithinItsRangeBothEndsIncluded) {
    struct Case {
        const char* json;
        float expected;
    };
    // 0 and 1000 are the two ends of the range. 0.25 has an exact binary form, so comparing floats
    // with EXPECT_EQ is sound here.
    const Case cases[] = {{R"({"v": 35})", 35}, {R"({"v": 0})", 0}, {R"({"v": 1000})", 1000}, {R"({"v": 0.25})", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // -1 is outside the range and equals no expected value, so a read that left the output
        // alone would show.
        float out = -1;
        EXPECT_EQ(Problem(nlohmann::json::parse(c.json), [&](Fields& f) { f.Read("v", out, Range{0, 1000}); }), "");
        EXPECT_EQ(out, c.expected);
    }
}

TEST(FieldRanges, ANumberOutsideItsRangeIsRefusedWithTheValueAndTheRange) {
    struct Case {
        // Holds a built value instead of text, because JSON text has no spelling for NaN or
        // infinity.
        nlohmann::json json;
        const char* kind;   // float, int or double
        const char* message;
    };
    // The extreme 64-bit values show that the range is checked before narrowing to int:
    // 18446744073709551615 cut down to 32 bits would be -1, and the message would name a number
    // nobody wrote.
    const Case cases[] = {
        {{{"v", 1e26}}, "float", "1e+26 is out of range (0 to 1000)"},
        {{{"v", 1000.5}}, "float", "1000.5 is out of range (0 to 1000)"},
        {{{"v", -0.001}}, "float", "-0.001 is out of range (0 to 1000)"},
        {{{"v", 1e9}}, "double", "1000000000 is out of range (0 to 1000)"},
        {{{"v", 1001}}, "int", "1001 is out of range (0 to 1000)"},
        {{{"v", -1}}, "int", "-1 is out of range (0 to 1000)"},
        {{{"v", std::numeric_limits<int64_t>::min()}}, "int", "-9223372036854775808 is out of range (0 to 1000)"},
        {{{"v", std::numeric_limits<uint64_t>::max()}}, "int", "18446744073709551615 is out of range (0 to 1000)"},
        // Not finite: nothing that reaches the game, whatever the range.
        {{{"v", std::nan("")}}, "float", "expected a finite number, not nan"},
        {{{"v", std::numeric_limits<double>::infinity()}}, "double", "expected a finite number, not inf"},
        {{{"v", -std::numeric_limits<double>::infinity()}}, "float", "expected a finite number, not -inf"},
        {{{"v", 2.5}}, "int", "expected an integer"},
        {{{"v", "35"}}, "float", "expected a number"},
    };
    for (const Case& c : cases) {
        // dump() writes NaN and the infinities as null, so for those cases the trace shows null
        // and the value is told only by the message.
        SCOPED_TRACE(c.json.dump() + " as " + c.kind);
        const std::string kind = c.kind;
        const std::string problem = Problem(c.json, [&](Fields& f) {
            float asFloat = 0;
            double asDouble = 0;
            int asInt = 0;
            // The type of the output variable picks the overload of Read. A kind that matches none
            // of the three would read nothing and return "", which fails the comparison below.
            if (kind == "float") f.Read("v", asFloat, Range{0, 1000});
            if (kind == "double") f.Read("v", asDouble, Range{0, 1000});
            if (kind == "int") f.Read("v", asInt, Range{0, 1000});
        });
        EXPECT_EQ(problem, Prefix("v") + c.message);
    }
}

// Without a range a number still has to fit its type: 1e39 is no float, 2^31 no int.
TEST(FieldRanges, APlainReadRefusesANumberItsTypeCannotHold) {
    float asFloat = 0;
    int asInt = 0;
    // 1e39 is a finite double, so it passes the finite check and is stopped by the limits of
    // float. Those limits print as doubles, hence the long run of digits.
    EXPECT_EQ(Problem({{"v", 1e39}}, [&](Fields& f) { f.Read("v", asFloat); }),
              Prefix("v") + "1e+39 is out of range (-3.4028234663852886e+38 to 3.4028234663852886e+38)");
    EXPECT_EQ(Problem({{"v", 2147483648ll}}, [&](Fields& f) { f.Read("v", asInt); }),
              Prefix("v") + "2147483648 is out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(Problem({{"v", std::nan("")}}, [&](Fields& f) { f.Read("v", asFloat); }),
              Prefix("v") + "expected a finite number, not nan");
    // The lowest int is itself a legal value; one less would be refused like the 2^31 above.
    EXPECT_EQ(Problem({{"v", -2147483648ll}}, [&](Fields& f) { f.Read("v", asInt); }), "");
    EXPECT_EQ(asInt, -2147483648);
}

// Vectors and lists name the number at fault.
TEST(FieldRanges, EachCoordinateAndListEntryIsCheckedAndNamed) {
    struct Case {
        const char* json;
        const char* kind;
        std::string message;
    };
    // Both spellings of a vector are covered, the array and the object with x and y, and an empty
    // message means the read must succeed.
    const Case cases[] = {
        {R"({"v": [0.5, 1e26]})", "vec2", Prefix("v.y") + "1e+26 is out of range (0 to 1000)"},
        {R"({"v": {"x": -1, "y": 1}})", "vec2", Prefix("v.x") + "-1 is out of range (0 to 1000)"},
        {R"({"v": [1, 2, 5000]})", "vec3", Prefix("v.z") + "5000 is out of range (0 to 1000)"},
        {R"({"v": [1, 2, 3000]})", "list", Prefix("v[2]") + "3000 is out of range (0 to 1000)"},
        {R"({"v": [0.5, 1]})", "vec2", ""},
        {R"({"v": [0, 1000]})", "vec3", ""},
    };
    // These live outside the loop, so v3 carries its content from one case to the next until the
    // check after the loop.
    Vec2 v2;
    Vec3 v3;
    std::vector<int> list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string kind = c.kind;
        EXPECT_EQ(Problem(nlohmann::json::parse(c.json),
                          [&](Fields& f) {
                              if (kind == "vec2") f.Read("v", v2, Range{0, 1000});
                              if (kind == "vec3") f.Read("v", v3, Range{0, 1000});
                              if (kind == "list") f.Read("v", list, Range{0, 1000});
                          }),
                  c.message);
    }
    // Two numbers are enough for a Vec3. The last vec3 case gives x = 0 and y = 1000, and z is 0
    // even though the refused case before it offered 5000.
    EXPECT_EQ(v3, (Vec3{0, 1000, 0}));
}

// An enumeration written as a number has to be one of its values, or the game switches over garbage.
TEST(FieldRanges, AnEnumerationNumberMustBeOneOfItsValues) {
    enum class Kind { Small, Large };
    Kind kind = Kind::Small;
    auto read = [&](Fields& f) { f.ReadEnum("v", kind, {{"Small", Kind::Small}, {"Large", Kind::Large}}); };
    // Enumerators count from 0, so the number 1 stands for Large. 7 and -1 match no entry of the
    // table, and the error lists the names in table order.
    EXPECT_EQ(Problem({{"v", 1}}, read), "");
    EXPECT_EQ(kind, Kind::Large);
    EXPECT_EQ(Problem({{"v", 7}}, read), Prefix("v") + "expected one of Small, Large");
    EXPECT_EQ(Problem({{"v", -1}}, read), Prefix("v") + "expected one of Small, Large");
}

TEST(FieldRanges, NumbersPrintInTheirShortestExactForm) {
    // Whole numbers of this size print in full, not as 1e+05, while 1e26 below gets an exponent.
    // 0.1 has no exact binary form, so it prints just the digits that read back as the same
    // double.
    EXPECT_EQ(Range::FormatNumber(100000), "100000");
    EXPECT_EQ(Range::FormatNumber(-3600), "-3600");
    EXPECT_EQ(Range::FormatNumber(0.1), "0.1");
    EXPECT_EQ(Range::FormatNumber(1e26), "1e+26");
    // OutOfRange builds the text that follows the field prefix in a refused read.
    EXPECT_EQ((Range{-1, 1}).OutOfRange(1.5), "1.5 is out of range (-1 to 1)");
}
