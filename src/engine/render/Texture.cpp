/*
 * Manages pixel buffers and the ids by which renderers know them. A process-wide registry hands
 * out ids, takes them back on destruction and holds the observers to notify. It has no locking, so
 * textures must not be created or destroyed on several threads at once.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
struct Registry {
    std::vector<uint32_t> freeIds;
    uint32_t nextId = 1;
    std::vector<Texture::Observer*> observers;
};
Registry& GetRegistry() {
    static Registry* registry = new Registry;   // textures in static storage may outlive a plain static
    return *registry;
}
uint32_t TakeId() {
    Registry& r = GetRegistry();
    if (r.freeIds.empty()) return r.nextId++;
    uint32_t id = r.freeIds.back();
    r.freeIds.pop_back();
    return id;
}
}  // namespace

// Negative sides count as 0 here so the buffer size cannot wrap to a huge number; the other
// constructor then throws for them.
Texture::Texture(int width, int height)
    : Texture(width, height, std::vector<uint32_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0)) {}

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)), _id(TakeId()) {
    if (width < 0 || height < 0 || _pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("texture pixels do not match its size");
}

Texture::~Texture() {
    Registry& r = GetRegistry();
    // Observers drop their data for this id before it is freed, otherwise a new texture could
    // inherit the old one's upload.
    for (Observer* o : r.observers) o->TextureDestroyed(_id);
    r.freeIds.push_back(_id);
}

void Texture::Resize(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels.assign(static_cast<size_t>(_width) * _height, 0);
    MarkChanged();
}

void Texture::AddObserver(Observer* observer) { GetRegistry().observers.push_back(observer); }
void Texture::RemoveObserver(Observer* observer) { std::erase(GetRegistry().observers, observer); }

}  // namespace engine
