#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/scene/Asset.h"
#include "themes/ThemeResource.h"

namespace tagalong {

// A theme's sprites of level objects: doors, barriers, blocks, keys and buttons.
class ObjectsThemeDef : public engine::Asset {
public:
    enum class Objects : int32_t {
        ClosedDoor = 0,
        OpenedDoor = 1,
        Barier = 2,
        WhiteBlock = 3,
        Key = 4,
        NonPressedButton = 5,
        PressedButton = 6,
    };

    const engine::Sprite* ClosedDoorSprite = nullptr;
    const engine::Sprite* OpenedDoorSprite = nullptr;
    const engine::Sprite* ClosedDoorStarSprite = nullptr;   // read by the door only, never through the table
    const engine::Sprite* BarierSprite = nullptr;
    const engine::Sprite* WhiteBlockSprite = nullptr;
    const engine::Sprite* KeySprite = nullptr;
    const engine::Sprite* NonPressedButtonSprite = nullptr;
    const engine::Sprite* PressedButtonSprite = nullptr;

    // Builds a fresh lookup table from the fields, replacing any earlier one.
    void Initialize() const;
    bool IsInitialized() const { return _objects.has_value(); }
    // Before Initialize this throws std::logic_error; a value outside the enumeration, std::out_of_range.
    ThemeResource GetObject(Objects uIElement) const;

    void ReadFields(engine::Fields& fields) override;

private:
    void SetDictionary() const;

    mutable std::optional<std::map<Objects, ThemeResource>> _objects;   // derived from the fields
};

// One entry of the objects table: its name as a setter's ObjectID, and the authored field behind it.
struct ObjectsThemeEntry {
    const char* name;
    ObjectsThemeDef::Objects id;
    const char* field;
    const engine::Sprite* ObjectsThemeDef::*sprite;
};

// The one table of the objects' names, in the order of their numbers.
inline constexpr std::array<ObjectsThemeEntry, 7> OBJECTS_THEME_ENTRIES{{
    {"ClosedDoor", ObjectsThemeDef::Objects::ClosedDoor, "ClosedDoorSprite", &ObjectsThemeDef::ClosedDoorSprite},
    {"OpenedDoor", ObjectsThemeDef::Objects::OpenedDoor, "OpenedDoorSprite", &ObjectsThemeDef::OpenedDoorSprite},
    {"Barier", ObjectsThemeDef::Objects::Barier, "BarierSprite", &ObjectsThemeDef::BarierSprite},
    {"WhiteBlock", ObjectsThemeDef::Objects::WhiteBlock, "WhiteBlockSprite", &ObjectsThemeDef::WhiteBlockSprite},
    {"Key", ObjectsThemeDef::Objects::Key, "KeySprite", &ObjectsThemeDef::KeySprite},
    {"NonPressedButton", ObjectsThemeDef::Objects::NonPressedButton, "NonPressedButtonSprite",
     &ObjectsThemeDef::NonPressedButtonSprite},
    {"PressedButton", ObjectsThemeDef::Objects::PressedButton, "PressedButtonSprite",
     &ObjectsThemeDef::PressedButtonSprite},
}};

// The entries' names with their ids, as an authored ObjectID is read.
inline constexpr std::array<std::pair<const char*, ObjectsThemeDef::Objects>, OBJECTS_THEME_ENTRIES.size()>
    OBJECTS_THEME_NAMES = [] {
        std::array<std::pair<const char*, ObjectsThemeDef::Objects>, OBJECTS_THEME_ENTRIES.size()> names{};
        for (size_t i = 0; i < names.size(); ++i) names[i] = {OBJECTS_THEME_ENTRIES[i].name, OBJECTS_THEME_ENTRIES[i].id};
        return names;
    }();

}  // namespace tagalong
