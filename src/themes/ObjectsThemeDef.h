#pragma once
#include <cstdint>
#include <map>
#include <optional>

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

}  // namespace tagalong
