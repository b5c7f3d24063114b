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
    for (const ObjectsThemeEntry& entry : OBJECTS_THEME_ENTRIES) _objects->emplace(entry.id, ThemeResource(this->*entry.sprite));
}

ThemeResource ObjectsThemeDef::GetObject(Objects uIElement) const {
    // BuiltTable deals with a table not yet built, and at() throws for an identifier that has no
    // entry.
    return BuiltTable(_objects, "objects", File()).at(uIElement);
}

void ObjectsThemeDef::ReadFields(engine::Fields& fields) {
    for (const ObjectsThemeEntry& entry : OBJECTS_THEME_ENTRIES) {
        fields.Read(entry.field, this->*entry.sprite);
        if (entry.id == Objects::OpenedDoor) fields.Read("ClosedDoorStarSprite", ClosedDoorStarSprite);
    }
}

}  // namespace tagalong
