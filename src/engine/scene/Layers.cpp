/*
 * Keeps a process-wide list of layer names in which a name's position is its index, and adds names
 * on lookup until the list is closed or full.
 */
#include "engine/scene/Layers.h"

namespace engine {

std::vector<std::string>& Layers::Names() {
    // The order must match DEFAULT (0) and IGNORE_QUERIES (2), here and in Reset.
    static std::vector<std::string> names{"Default", "TransparentFX", "IgnoreQueries"};
    return names;
}

int Layers::Find(std::string_view name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int Layers::Index(std::string_view name) {
    // Known names are found even when the list is closed.
    if (int i = Find(name); i >= 0) return i;
    auto& names = Names();
    if (Closed() || names.size() >= MAX) return -1;
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Layers::Name(int index) {
    static const std::string none;
    auto& names = Names();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : none;
}

bool& Layers::Closed() {
    static bool closed = false;
    return closed;
}

void Layers::Reset() {
    Names() = {"Default", "TransparentFX", "IgnoreQueries"};
    Closed() = false;
}

}  // namespace engine
