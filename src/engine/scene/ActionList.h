#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

// Calls authored in a template and run on demand (a trigger relay, a button):
//   [{"target": {"id": "Door"}, "operation": "Open"},
//    {"target": "/Platform", "operation": "Toogle", "argument": 2}]
// The target is an object reference as in any field; the operation is one registered with
// ComponentRegistry::RegisterOperation on one of the target's components. Both are checked when the
// template loads; at run time a target destroyed by then is skipped.
class ActionList {
public:
    struct Action {
        Ref<Component> component;   // the target's component that has the operation
        std::string operation;
        const ComponentRegistry::Operation* call = nullptr;
        OperationArgument argument;
    };

    // Runs the calls in list order.
    void Invoke() const;

    bool Empty() const { return _actions.empty(); }
    const std::vector<Action>& Actions() const { return _actions; }

private:
    friend struct FieldCodec<ActionList>;
    std::vector<Action> _actions;
};

template <>
struct FieldCodec<ActionList> {
    static void Read(Fields& f, const nlohmann::json& v, ActionList& out, std::string_view name);
};

}  // namespace engine
