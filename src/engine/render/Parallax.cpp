#include "engine/render/Parallax.h"

#include "engine/math/Limits.h"
#include "engine/scene/Fields.h"

namespace engine {

void Parallax::Read(Fields& fields) {
    // Factors beyond a hundred would throw a layer out of sight at the first step of the camera.
    constexpr Range FACTOR{-100, 100};
    fields.Read("parallax", factor, FACTOR);
    fields.Read("parallaxOrigin", origin, limits::POSITION);
}

}  // namespace engine
