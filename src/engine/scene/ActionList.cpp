#include "engine/scene/ActionList.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ActionList::Invoke() const {
    for (const Action& action : _actions) {
        Component* component = action.component.Get();
        // Tested anew for each action, because an earlier call in the same list may destroy a
        // later target.
        if (!component || component->IsDestroyed() || component->Owner().IsDestroyed()) continue;
        action.call->call(*component, action.argument);
    }
}

namespace {

const char* ArgumentKind(size_t index) {
    static const char* kinds[] = {"no argument", "true or false", "an integer", "a number", "a string", "an object"};
    return kinds[index];
}

// The authored argument as the operation's argument type; false when it does not fit.
bool ReadArgument(const nlohmann::json& v, size_t kind, OperationArgument& out) {
    switch (kind) {
        case 1:
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        case 2:
            if (!v.is_number_integer()) return false;
            out = v.get<int>();
            return true;
        case 3:
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        case 4:
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        default:
            return false;
    }
}

}  // namespace

void FieldCodec<ActionList>::Read(Fields& f, const nlohmann::json& v, ActionList& out, std::string_view name) {
    if (!v.is_array()) f.Fail(name, "expected a list of {\"target\": object, \"operation\": name}");
    out._actions.clear();
    out._actions.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
        const nlohmann::json& entry = v[i];
        if (!entry.is_object()) f.Fail(field, "expected {\"target\": object, \"operation\": name}");
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "target" && it.key() != "operation" && it.key() != "argument")
                f.Fail(field + "." + it.key(), "unknown field");
        auto target = entry.find("target");
        auto operation = entry.find("operation");
        if (target == entry.end()) f.Fail(field, "names no \"target\"");
        if (operation == entry.end() || !operation->is_string()) f.Fail(field, "needs an \"operation\" name");
        ActionList::Action action;
        action.operation = operation->get<std::string>();
        std::string problem;
        SceneObject* object = f.FindReference(*target, problem);
        if (!object) f.Fail(field + ".target", problem + ", the target of operation '" + action.operation + "'");
        for (const auto& c : object->Components())
            if ((action.call = ComponentRegistry::FindOperation(*c, action.operation))) {
                action.component = Ref<Component>(c.get());
                break;
            }
        if (!action.call)
            f.Fail(field + ".operation",
                   "object '" + object->Name() + "' has no operation '" + action.operation + "'");
        const size_t kind = action.call->argument;
        auto argument = entry.find("argument");
        if (argument == entry.end()) {
            if (kind != 0)
                f.Fail(field + ".argument", "operation '" + action.operation + "' of '" + object->Name() +
                                                "' needs an argument: " + ArgumentKind(kind));
        } else if (kind == 0) {
            f.Fail(field + ".argument",
                   "operation '" + action.operation + "' of '" + object->Name() + "' takes no argument");
        } else if (kind == 2 && argument->is_number_integer()) {   // one the operation's int holds
            action.argument = static_cast<int>(f.Integer(*argument, field + ".argument", FieldCodec<int>::ALL));
        } else if (kind == 5) {
            std::string missing;
            SceneObject* argumentObject = f.FindReference(*argument, missing);
            if (!argumentObject)
                f.Fail(field + ".argument", missing + ", the argument of operation '" + action.operation + "'");
            action.argument = Ref<SceneObject>(argumentObject);
        } else if (kind == 3 && argument->is_number()) {
            action.argument = static_cast<float>(f.Number(*argument, field + ".argument", FieldCodec<float>::ALL));
        } else if (!ReadArgument(*argument, kind, action.argument)) {
            f.Fail(field + ".argument", "operation '" + action.operation + "' of '" + object->Name() +
                                            "' takes " + ArgumentKind(kind));
        }
        out._actions.push_back(std::move(action));
    }
}

}  // namespace engine
