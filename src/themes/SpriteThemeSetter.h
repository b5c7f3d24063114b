#pragma once
#include "themes/ObjectsThemeDef.h"
#include "themes/ThemeSetter.h"

namespace tagalong {

// Gives the sprite renderer on its object a sprite of the theme's objects table.
class SpriteThemeSetter : public ThemeSetter {
public:
    ObjectsThemeDef::Objects ObjectID = ObjectsThemeDef::Objects::ClosedDoor;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnThemeSwitched(const ThemeDef* themeDef) override;
};

}  // namespace tagalong
