#pragma once
#include <functional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Where trace lines go ("screen", "ads", "analytics", ...): the program installs one sink when a
// trace was asked for. Writers test Active() before building their fields, so an untraced run pays
// nothing.
class Trace {
public:
    using Sink = std::function<void(std::string_view kind, const nlohmann::ordered_json& fields)>;

    static void SetSink(Sink sink) { Instance() = std::move(sink); }
    static bool Active() { return static_cast<bool>(Instance()); }
    // `fields` is an object; its members follow "t" and "kind" in the order given.
    static void Write(std::string_view kind, const nlohmann::ordered_json& fields) {
        if (Active()) Instance()(kind, fields);
    }

private:
    static Sink& Instance() {
        static Sink sink;
        return sink;
    }
};

}  // namespace engine
