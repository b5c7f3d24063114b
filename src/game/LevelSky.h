#pragma once
#include <optional>

#include "engine/render/Color.h"
#include "themes/ThemeSetter.h"

namespace tagalong {

// A level's own sky (a Tiled map's background colour): the camera's colour while the level is
// played in a theme that sets none of its own. The camera's colour comes back when the level goes.
class LevelSky : public ThemeSetter {
public:
    engine::Color Color = engine::Color::Black();

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
    void OnTeardown() override;

private:
    std::optional<engine::Color> _cameraColor;   // what the camera showed before the level's sky
};

}  // namespace tagalong
