/*
 * Keeps the process-wide tables that link authored names to component factories and operations.
 * Types are found by exact name or exact type, whereas an operation is matched by name and then by
 * asking each candidate whether it accepts the component.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

ComponentRegistry::Tables& ComponentRegistry::Get() {
    static Tables tables;
    return tables;
}

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    // The name is copied here before the next line moves it. Registering again replaces the
    // earlier entry.
    Get().names.insert_or_assign(type, name);
    Get().factories.insert_or_assign(std::move(name), std::move(factory));
}

// Equal names are kept side by side, so unrelated component types can share an operation name.
void ComponentRegistry::AddOperation(std::string name, Operation op) { Get().operations.emplace(std::move(name), std::move(op)); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& f = Get().factories;
    auto it = f.find(name);
    return it == f.end() ? nullptr : it->second();
}

bool ComponentRegistry::IsRegistered(std::string_view name) { return Get().factories.contains(name); }

std::string ComponentRegistry::NameOf(const Component& component) {
    auto& names = Get().names;
    // typeid gives the object's dynamic type, so an unregistered subclass of a registered type has
    // no name.
    auto it = names.find(typeid(component));
    return it == names.end() ? std::string() : it->second;
}

const ComponentRegistry::Operation* ComponentRegistry::FindOperation(const Component& component,
                                                                  std::string_view name) {
    // Entries with equal names keep their registration order, so the first registered match wins.
    auto [begin, end] = Get().operations.equal_range(name);
    for (auto it = begin; it != end; ++it)
        if (it->second.isFor(component)) return &it->second;
    return nullptr;
}

bool ComponentRegistry::HasOperation(Component& component, std::string_view operation) {
    return FindOperation(component, operation) != nullptr;
}

bool ComponentRegistry::Invoke(Component& component, std::string_view operation) {
    return Invoke(component, operation, OperationArgument{});
}

bool ComponentRegistry::Invoke(Component& component, std::string_view operation, const OperationArgument& argument) {
    auto [begin, end] = Get().operations.equal_range(operation);
    for (auto it = begin; it != end; ++it)
        if (it->second.argument == argument.index() && it->second.isFor(component)) {
            it->second.call(component, argument);
            return true;
        }
    return false;
}

}  // namespace engine
