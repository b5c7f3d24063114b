/*
 * Multiplies colours channel by channel on a 0 to 255 scale, where 255 leaves the other factor
 * unchanged.
 */
#include "engine/gui/Graphic.h"

#include "engine/scene/Fields.h"

namespace engine {
namespace {
// Adding 127 rounds to nearest: 200 * 200 / 255 is 156.86 and gives 157, where plain division
// would give 156.
uint8_t Times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

Color Graphic::Multiply(Color a, Color b) { return {Times(a.r, b.r), Times(a.g, b.g), Times(a.b, b.b), Times(a.a, b.a)}; }

void Graphic::ReadFields(Fields& fields) {
    fields.Read("color", color);
    fields.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
