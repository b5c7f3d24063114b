#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

// Component types by their authored name, and operations that can be called by name
// (delayed invocation, authored action lists).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    // A public parameterless operation of T, callable by name on T and its subclasses.
    template <class T>
    static void RegisterOperation(std::string name, void (T::*operation)()) {
        AddOperation(std::move(name), [operation](Component& c, bool call) {
            auto* t = dynamic_cast<T*>(&c);
            if (t && call) (t->*operation)();
            return t != nullptr;
        });
    }

    static std::unique_ptr<Component> Create(std::string_view name);   // nullptr when unknown
    static bool IsRegistered(std::string_view name);
    static std::string NameOf(const Component& component);             // "" when unregistered
    static bool HasOperation(Component& component, std::string_view operation);
    static bool Invoke(Component& component, std::string_view operation);   // false when unknown

private:
    using Operation = std::function<bool(Component&, bool call)>;  // false: not of its type
    static void Add(std::string name, std::type_index type, Factory factory);
    static void AddOperation(std::string name, Operation op);
    struct Tables {
        std::map<std::string, Factory, std::less<>> factories;
        std::map<std::type_index, std::string> names;
        std::multimap<std::string, Operation, std::less<>> operations;
    };
    static Tables& Get();
};

}  // namespace engine
