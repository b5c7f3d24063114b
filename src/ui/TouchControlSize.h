#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace tagalong {

// Sizes an on-screen control by the touch-control setting: its authored size and its distance
// from its anchor are the medium ones, scaled for small and large, so the three controls keep
// their gaps. Follows the setting the moment it is written.
class TouchControlSize : public engine::Component {
public:
    static constexpr float SCALES[] = {0.75f, 1.f, 1.35f};   // small, medium, large

    float Scale() const { return _scale; }

protected:
    void OnStart() override;
    void OnTeardown() override;

private:
    void Apply(int size);

    engine::Vec2 _size, _position;   // as authored
    float _scale = 1;
    int _listener = -1;
};

}  // namespace tagalong
