/*
 * Maps identifiers of level objects to theme sprites. ReadFields fills the sprite fields,
 * Initialize then copies them into a table, and GetObject answers from that table alone.
 */
#include "themes/ObjectsThemeDef.h"

#include <stdexcept>

#include "engine/render/Sprite.h"

namespace tagalong {

// Const although it fills the table, which is mutable as derived data. A sprite field changed
// afterwards shows up in GetObject only after another Initialize.
void ObjectsThemeDef::Initialize() const {
    _objects.emplace();
    SetDictionary();
}

void ObjectsThemeDef::SetDictionary() const {
    auto& objects = *_objects;
    objects.emplace(Objects::ClosedDoor, ThemeResource(ClosedDoorSprite));
    objects.emplace(Objects::OpenedDoor, ThemeResource(OpenedDoorSprite));
    objects.emplace(Objects::Barier, ThemeResource(BarierSprite));
    objects.emplace(Objects::WhiteBlock, ThemeResource(WhiteBlockSprite));
    objects.emplace(Objects::Key, ThemeResource(KeySprite));
    objects.emplace(Objects::NonPressedButton, ThemeResource(NonPressedButtonSprite));
    objects.emplace(Objects::PressedButton, ThemeResource(PressedButtonSprite));
}

ThemeResource ObjectsThemeDef::GetObject(Objects uIElement) const {
    // BuiltTable deals with a table not yet built, and at() throws for an identifier that has no
    // entry.
    return BuiltTable(_objects, "objects", File()).at(uIElement);
}

void ObjectsThemeDef::ReadFields(engine::Fields& fields) {
    fields.Read("ClosedDoorSprite", ClosedDoorSprite);
    fields.Read("OpenedDoorSprite", OpenedDoorSprite);
    fields.Read("ClosedDoorStarSprite", ClosedDoorStarSprite);
    fields.Read("BarierSprite", BarierSprite);
    fields.Read("WhiteBlockSprite", WhiteBlockSprite);
    fields.Read("KeySprite", KeySprite);
    fields.Read("NonPressedButtonSprite", NonPressedButtonSprite);
    fields.Read("PressedButtonSprite", PressedButtonSprite);
}

}  // namespace tagalong
