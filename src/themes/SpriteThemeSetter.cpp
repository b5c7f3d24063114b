#include "themes/SpriteThemeSetter.h"

#include "engine/render/SpriteRenderer.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void SpriteThemeSetter::ReadFields(engine::Fields& fields) {
    fields.ReadEnum("ObjectID", ObjectID, OBJECTS_THEME_NAMES);
    if (ObjectID < OBJECTS_THEME_NAMES.front().second || ObjectID > OBJECTS_THEME_NAMES.back().second)
        fields.Fail("ObjectID", "not an object of the objects table");
}

void SpriteThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* renderer = SetterComponent<engine::SpriteRenderer>(*this, "SpriteThemeSetter", "SpriteRenderer");
    if (!renderer || !themeDef->ObjectsThemeDef) return;
    // An empty entry yields null, which replaces the sprite shown before.
    renderer->sprite = themeDef->ObjectsThemeDef->GetObject(ObjectID).AsSprite();
}

}  // namespace tagalong
