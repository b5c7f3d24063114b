#include "mechanisms/ButtonLookThemeSetter.h"

#include "mechanisms/ButtonLook.h"
#include "themes/ObjectsThemeDef.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void ButtonLookThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    ButtonLook* look = GetComponent<ButtonLook>();
    const ObjectsThemeDef* objects = themeDef ? themeDef->ObjectsThemeDef : nullptr;
    if (!look || !objects) return;
    using O = ObjectsThemeDef::Objects;
    if (const engine::Sprite* raised = objects->GetObject(O::NonPressedButton).AsSprite()) look->NonPressedSprite = raised;
    if (const engine::Sprite* pressed = objects->GetObject(O::PressedButton).AsSprite()) look->PressedSprite = pressed;
    look->Refresh();
}

}  // namespace tagalong
