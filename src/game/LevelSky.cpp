#include "game/LevelSky.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void LevelSky::ReadFields(engine::Fields& fields) { fields.Read("Color", Color); }

void LevelSky::OnThemeSwitched(const ThemeDef* themeDef) {
    engine::Camera* camera = GetScene() ? GetScene()->FindComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    if (themeDef->HasBackgroundColor) {
        _cameraColor.reset();   // the theme's camera setter has given it the theme's colour
        return;
    }
    if (!_cameraColor) _cameraColor = camera->backgroundColor;
    camera->backgroundColor = Color;
}

void LevelSky::OnTeardown() {
    engine::Camera* camera = GetScene() ? GetScene()->FindComponent<engine::Camera>() : nullptr;
    if (camera && _cameraColor) camera->backgroundColor = *_cameraColor;
}

}  // namespace tagalong
