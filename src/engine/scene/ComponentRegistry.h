#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class SceneObject;

// The one fixed argument an operation called by name may take; monostate for none. An object of the
// scene is authored as a reference, as in any field, and read as none once it is destroyed.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

// Component types by their authored name, and operations that can be called by name
// (delayed invocation, authored action lists).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // An operation registered for a component type.
    struct Operation {
        size_t argument;   // index of the argument's type in OperationArgument; 0: none
        bool (*isFor)(const Component&);
        std::function<void(Component&, const OperationArgument&)> call;   // the argument is of that type
    };

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    // A public parameterless operation of T, callable by name on T and its subclasses.
    template <class T>
    static void RegisterOperation(std::string name, void (T::*operation)()) {
        AddOperation(std::move(name), {0, &IsA<T>, [operation](Component& c, const OperationArgument&) {
                                           (static_cast<T&>(c).*operation)();
                                       }});
    }
    // A public operation of T that takes an object of the scene (a follower's new target).
    template <class T>
    static void RegisterOperation(std::string name, void (T::*operation)(SceneObject*)) {
        AddOperation(std::move(name), {OperationArgument(std::in_place_type<Ref<SceneObject>>).index(), &IsA<T>,
                                       [operation](Component& c, const OperationArgument& a) {
                                           (static_cast<T&>(c).*operation)(std::get<Ref<SceneObject>>(a).Get());
                                       }});
    }
    // A public operation of T with one bool, int, float or string argument.
    template <class T, class A>
    static void RegisterOperation(std::string name, void (T::*operation)(A)) {
        using Arg = std::remove_cvref_t<A>;
        AddOperation(std::move(name), {OperationArgument(std::in_place_type<Arg>).index(), &IsA<T>,
                                       [operation](Component& c, const OperationArgument& a) {
                                           (static_cast<T&>(c).*operation)(std::get<Arg>(a));
                                       }});
    }

    static std::unique_ptr<Component> Create(std::string_view name);   // nullptr when unknown
    static bool IsRegistered(std::string_view name);
    static std::string NameOf(const Component& component);             // "" when unregistered
    // The operation `name` of the component's type, whatever its argument; nullptr when it has none.
    static const Operation* FindOperation(const Component& component, std::string_view name);
    static bool HasOperation(Component& component, std::string_view operation);
    // Calls a parameterless operation; false when the component has no such operation.
    static bool Invoke(Component& component, std::string_view operation);
    // Calls an operation with its argument; false when there is none taking an argument of that type.
    static bool Invoke(Component& component, std::string_view operation, const OperationArgument& argument);

private:
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    static void Add(std::string name, std::type_index type, Factory factory);
    static void AddOperation(std::string name, Operation op);
    struct Tables {
        std::map<std::string, Factory, std::less<>> factories;
        std::map<std::type_index, std::string> names;
        std::multimap<std::string, Operation, std::less<>> operations;   // nodes never move: pointers stay valid
    };
    static Tables& Get();
};

}  // namespace engine
