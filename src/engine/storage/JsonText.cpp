#include "engine/storage/JsonText.h"

#include <vector>

namespace engine {
namespace {

// Escapes a member name as one JSON pointer segment.
std::string PointerSegment(const std::string& key) {
    std::string segment;
    for (char c : key) {
        if (c == '~') segment += "~0";
        else if (c == '/') segment += "~1";
        else segment += c;
    }
    return segment;
}

// Builds the document as nlohmann's own parser would, and knows at every moment where it is.
template <class Json>
class CheckedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit CheckedBuilder(JsonProblem& problem) : _problem(problem) {}

    Json& Result() { return _root; }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(value); }
    bool binary(binary_t& value) { return Add(Json::binary(value)); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(string_t& name) {
        _keys.back() = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string& lastToken, const Exception& error) {
        _problem.pointer = Pointer();
        // 406 is the library's number overflow; the rest are syntax errors whose text says where.
        const bool overflow = error.id == 406;
        _problem.kind = overflow ? JsonProblem::Kind::NumberTooLarge : JsonProblem::Kind::Syntax;
        _problem.message = overflow ? "the number " + lastToken + " is too large" : "is not valid JSON: " + JsonLibraryMessage(error.what());
        return false;
    }

private:
    template <class V>
    bool Add(V&& value) {
        Place(Json(std::forward<V>(value)));
        return true;
    }

    Json* Place(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& container = *_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        return &(container[_keys.back()] = std::move(value));
    }

    bool Open(Json empty) {
        if (static_cast<int>(_open.size()) >= MAX_JSON_DEPTH) {
            _problem.kind = JsonProblem::Kind::TooDeep;
            _problem.pointer = Pointer();
            _problem.message = "nests objects and arrays deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
            return false;
        }
        // A pointer into an open container stays valid: nothing is added to a container while one of
        // its members is open.
        _open.push_back(Place(std::move(empty)));
        _keys.emplace_back();
        return true;
    }

    bool Close() {
        _open.pop_back();
        _keys.pop_back();
        return true;
    }

    // Where the value now being read goes.
    std::string Pointer() const {
        std::string pointer;
        for (size_t i = 0; i < _open.size(); ++i) {
            pointer += '/';
            if (_open[i]->is_array()) {
                // The member of a deeper level is in the array already; the one being read is not.
                const size_t size = _open[i]->size();
                pointer += std::to_string(i + 1 < _open.size() ? size - 1 : size);
            } else {
                pointer += PointerSegment(_keys[i]);
            }
        }
        return pointer;
    }

    JsonProblem& _problem;
    Json _root;
    std::vector<Json*> _open;
    std::vector<std::string> _keys;   // the member being read at each open level
};

template <class Json>
std::optional<Json> Parse(std::string_view text, JsonProblem& problem) {
    problem = {};
    CheckedBuilder<Json> builder(problem);
    if (!Json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.Result());
}

}  // namespace

std::string JsonLibraryMessage(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        const size_t end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    if (what.starts_with("parse error ")) what.remove_prefix(std::string_view("parse error ").size());
    return std::string(what);
}

std::string JsonProblem::Container() const {
    const auto slash = pointer.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : pointer.substr(0, slash);
}

std::string JsonProblem::Member() const {
    const auto slash = pointer.rfind('/');
    return slash == std::string::npos ? "" : pointer.substr(slash + 1);
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonProblem& problem) {
    return Parse<nlohmann::json>(text, problem);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, JsonProblem& problem) {
    return Parse<nlohmann::ordered_json>(text, problem);
}

}  // namespace engine
