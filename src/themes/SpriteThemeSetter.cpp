/*
 * Reads which entry of the objects table to show, then on each theme switch puts that entry's
 * sprite on the renderer beside it.
 */
#include "themes/SpriteThemeSetter.h"

#include "engine/render/SpriteRenderer.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void SpriteThemeSetter::ReadFields(engine::Fields& fields) {
    using O = ObjectsThemeDef::Objects;
    fields.ReadEnum("ObjectID", ObjectID,
                    {{"ClosedDoor", O::ClosedDoor},
                     {"OpenedDoor", O::OpenedDoor},
                     {"Barier", O::Barier},
                     {"WhiteBlock", O::WhiteBlock},
                     {"Key", O::Key},
                     {"NonPressedButton", O::NonPressedButton},
                     {"PressedButton", O::PressedButton}});
    // An identifier passes only between ClosedDoor and PressedButton, so an object added outside
    // those ends needs this check widened as well as a name in the list.
    if (ObjectID < O::ClosedDoor || ObjectID > O::PressedButton)
        fields.Fail("ObjectID", "not an object of the objects table");
}

void SpriteThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    auto* renderer = SetterComponent<engine::SpriteRenderer>(*this, "SpriteThemeSetter", "SpriteRenderer");
    if (!renderer || !themeDef->ObjectsThemeDef) return;
    // An empty entry yields null, which replaces the sprite shown before.
    renderer->sprite = themeDef->ObjectsThemeDef->GetObject(ObjectID).AsSprite();
}

}  // namespace tagalong
