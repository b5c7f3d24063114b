#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Why and where JSON text from outside the program (content, saves, input scripts) could not be read.
struct JsonProblem {
    enum class Kind { Syntax, NumberTooLarge, TooDeep };
    Kind kind = Kind::Syntax;
    std::string pointer;   // the JSON pointer of the value where reading stopped, "" for the whole text
    std::string message;   // what is wrong, for a person: "the number 1e400 is too large"; a syntax
                           // error's message says its line and column

    // The pointer of the object or array holding the value ("/" for the top level) and the value's
    // own member name or index; both "" when the text as a whole is at fault.
    std::string Container() const;
    std::string Member() const;
};

// Parses JSON text without trusting it: a number beyond the range of a double and nesting deeper than
// MAX_JSON_DEPTH are problems reported with where they are, as is any syntax error, instead of a
// library exception with no place or a structure too deep for the code that walks it.
constexpr int MAX_JSON_DEPTH = 128;

// The library's own text without its id: "[json.exception.parse_error.101] parse error at line 3,
// ..." becomes "at line 3, ...", for a person.
std::string JsonLibraryMessage(std::string_view what);

std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonProblem& problem);
std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, JsonProblem& problem);

}  // namespace engine
