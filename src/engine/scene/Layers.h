#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = uint32_t;

// Named layers, up to 32. "Default" is layer 0 and "IgnoreQueries" is reserved for objects that
// overlap queries and casts never report.
class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_QUERIES = 2;
    static constexpr int MAX = 32;

    // The index of a named layer, adding it if new while the list is open; -1 when it cannot be
    // added (all 32 taken, or the list closed and the name unknown).
    static int Index(std::string_view name);
    // Once the game's settings have named every layer, an unknown name is a typo, not a new layer.
    static void Close() { Closed() = true; }
    static int Find(std::string_view name);          // -1 when unknown
    static const std::string& Name(int index);
    static LayerMask Mask(int index) { return index >= 0 && index < MAX ? (1u << index) : 0u; }
    static LayerMask DefaultQueryMask() { return ~Mask(IGNORE_QUERIES); }
    static void Reset();                              // back to the built-in layers, open

private:
    static std::vector<std::string>& Names();
    static bool& Closed();
};

}  // namespace engine
