#include "engine/physics/PhysicsSettings.h"

#include <utility>
#include <vector>

#include "engine/math/Limits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Content.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// Looks names up without adding them, so the file's layers must be registered first. Without the
// field the list is empty and no pair is ignored.
std::vector<std::pair<int, int>> ReadIgnoredCollisions(Fields& fields) {
    std::vector<std::pair<int, int>> pairs;
    const nlohmann::json* list = fields.Raw("ignoredCollisions");
    if (!list) return pairs;
    if (!list->is_array()) fields.Fail("ignoredCollisions", "expected a list of [layer, layer] pairs");
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string field = "ignoredCollisions[" + std::to_string(i) + "]";
        const nlohmann::json& pair = (*list)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            fields.Fail(field, "expected a pair of layer names");
        int layers[2];
        for (int k = 0; k < 2; ++k) {
            const std::string name = pair[k].get<std::string>();
            layers[k] = Layers::Find(name);
            if (layers[k] < 0) fields.Fail(field, "unknown layer '" + name + "'");
        }
        pairs.emplace_back(layers[0], layers[1]);
    }
    return pairs;
}

}  // namespace

PhysicsSettings PhysicsSettings::Load(std::string_view file) {
    return Apply(Content::ReadJson(file), std::string(file));
}

PhysicsSettings PhysicsSettings::Apply(const nlohmann::json& json, const std::string& file) {
    Fields fields(json, file, "");
    PhysicsSettings settings;
    fields.Read("gravity", settings.gravity, limits::GRAVITY);
    std::vector<std::string> names;
    fields.Read("layers", names);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string field = "layers[" + std::to_string(i) + "]";
        if (names[i].empty()) fields.Fail(field, "expected a layer name");
        if (Layers::Index(names[i]) < 0) fields.Fail(field, "more than 32 layers");
    }
    settings.ignoredCollisions = ReadIgnoredCollisions(fields);
    fields.CheckAllRead();
    return settings;
}

void PhysicsSettings::ApplyTo(PhysicsWorld& world) const {
    world.SetGravity(gravity);
    for (int a = 0; a < Layers::MAX; ++a)
        for (int b = a; b < Layers::MAX; ++b) world.SetLayersCollide(a, b, true);
    for (auto [a, b] : ignoredCollisions) world.SetLayersCollide(a, b, false);
}

}  // namespace engine
