#pragma once
#include <cstdint>

namespace engine {

// A slot in the process-wide table of live scene objects and components. A Ref holds the slot's
// index and generation; destroying the target bumps the generation, so stale refs read as none.
struct Handle {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class LiveObject {
public:
    LiveObject();
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    Handle GetHandle() const { return _handle; }

    // The live object behind a handle, or nullptr once it has been destroyed.
    static LiveObject* Resolve(Handle handle);

protected:
    ~LiveObject();

private:
    Handle _handle;
};

}  // namespace engine
