#pragma once
#include "engine/scene/Fields.h"

namespace engine {

// Margins kept free at each edge, such as a phone's rounded corners and camera cut-out.
struct EdgeInsets {
    float left = 0, bottom = 0, right = 0, top = 0;

    constexpr bool operator==(const EdgeInsets&) const = default;
};

// Written as [left, bottom, right, top], or as one number for all four edges.
template <>
struct FieldCodec<EdgeInsets> {
    static constexpr Range PIXELS{0, 100'000};
    static void Read(Fields& f, const nlohmann::json& v, EdgeInsets& out, std::string_view name) {
        if (v.is_number()) {
            const float all = static_cast<float>(f.Number(v, name, PIXELS));
            out = {all, all, all, all};
            return;
        }
        if (!v.is_array() || v.size() != 4) f.Fail(name, "expected [left, bottom, right, top]");
        float edges[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number()) f.Fail(name, "expected four numbers of 0 or more");
            edges[i] = static_cast<float>(f.Number(v[i], std::string(name) + "[" + std::to_string(i) + "]", PIXELS));
        }
        out = {edges[0], edges[1], edges[2], edges[3]};
    }
};

}  // namespace engine
