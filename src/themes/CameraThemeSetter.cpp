#include "themes/CameraThemeSetter.h"

#include "engine/render/Camera.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void CameraThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    if (!themeDef->HasBackgroundColor) return;   // the camera's own colour, or the level's sky
    if (auto* camera = SetterComponent<engine::Camera>(*this, "CameraThemeSetter", "Camera"))
        camera->backgroundColor = themeDef->BackgroundColor;
}

}  // namespace tagalong
