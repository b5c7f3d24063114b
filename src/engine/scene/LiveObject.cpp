#include "engine/scene/LiveObject.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    LiveObject* target = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that a default Handle never resolves. The tables are never freed: objects
// held by other statics (loaded templates) are destroyed at exit, after function-local statics
// constructed later than them.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}

}  // namespace

LiveObject::LiveObject() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].target = this;
    _handle = {index, slots[index].generation};
}

LiveObject::~LiveObject() {
    Slot& slot = Slots()[_handle.index];
    slot.target = nullptr;
    ++slot.generation;
    FreeSlots().push_back(_handle.index);
}

LiveObject* LiveObject::Resolve(Handle handle) {
    const auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace engine
