/*
 * Maps ids to objects for one authored file and the instances in it. Own ids must be declared
 * before Include runs, since Declare reports any id already present as a duplicate.
 */
#include "engine/scene/ObjectIds.h"

namespace engine {

const std::string* ObjectIds::Declare(const std::string& id, SceneObject& object, const std::string& path) {
    auto [it, added] = _entries.try_emplace(id, Entry{&object, path, true, {}});
    return added ? nullptr : &it->second.path;
}

void ObjectIds::Include(const ObjectIds& inner) {
    for (const auto& [id, entry] : inner._entries) {
        // Copying otherPath keeps an id that was ambiguous inside the instance ambiguous here too.
        auto [it, added] = _entries.try_emplace(id, Entry{entry.object, entry.path, false, entry.otherPath});
        // Instances are included last one first; keep the paths in authored order.
        if (!added && !it->second.own && it->second.otherPath.empty()) {
            // With instances A, B and C, C enters first and B then makes the pair B and C; A
            // changes nothing, as otherPath is already set.
            it->second.otherPath = std::move(it->second.path);
            it->second.path = entry.path;
        }
    }
}

SceneObject* ObjectIds::Find(std::string_view id, std::string& problem) const {
    auto it = _entries.find(id);
    if (it == _entries.end()) {
        problem = "no object with id '" + std::string(id) + "'";
        return nullptr;
    }
    if (!it->second.otherPath.empty()) {
        problem = "id '" + std::string(id) + "' is ambiguous: both '" + it->second.path + "' and '" +
                  it->second.otherPath + "' carry it";
        return nullptr;
    }
    return it->second.object;
}

}  // namespace engine
