/*
 * Describes each platform tile once, in a table of identifier, name and member pointer, and drives
 * everything else from it: reading the fields, building the lookup table and translating between
 * names and identifiers. Sprites can be had in two ways. Tile reads the field directly, while
 * GetObject and Platforms use the table that Initialize builds and so need that call first.
 */
#include "themes/PlatformThemeDef.h"

#include <array>
#include <stdexcept>

#include "engine/render/Sprite.h"

namespace tagalong {

namespace {
using Id = PlatformThemeDef::PlatformId;
// The member pointer says which sprite field the slot stands for without tying it to an object; it
// is applied with this->* when a definition is at hand.
struct TileSlot {
    Id id;
    std::string_view name;
    const engine::Sprite* PlatformThemeDef::*field;
};

// In ascending identifier: the order of the table and of the tile map setter's walk.
constexpr std::array<TileSlot, PlatformThemeDef::PLATFORM_COUNT> SLOTS{{
    {Id::GroundLeftTile, "GroundLeftTile", &PlatformThemeDef::GroundLeftTile},
    {Id::GroundRightTile, "GroundRightTile", &PlatformThemeDef::GroundRightTile},
    {Id::GroundTopTile, "GroundTopTile", &PlatformThemeDef::GroundTopTile},
    {Id::GroundDownTile, "GroundDownTile", &PlatformThemeDef::GroundDownTile},
    {Id::CornerTopLeftTile, "CornerTopLeftTile", &PlatformThemeDef::CornerTopLeftTile},
    {Id::CornerTopRightTile, "CornerTopRightTile", &PlatformThemeDef::CornerTopRightTile},
    {Id::CornerDownLeftTile, "CornerDownLeftTile", &PlatformThemeDef::CornerDownLeftTile},
    {Id::CornerDownRightTile, "CornerDownRightTile", &PlatformThemeDef::CornerDownRightTile},
    {Id::BackgroundTile, "BackgroundTile", &PlatformThemeDef::BackgroundTile},
    {Id::DarkBackgroundTile, "DarkBackgroundTile", &PlatformThemeDef::DarkBackgroundTile},
    {Id::SmallTopLeftTile, "SmallTopLeftTile", &PlatformThemeDef::SmallTopLeftTile},
    {Id::SmallTopCenterTile, "SmallTopCenterTile", &PlatformThemeDef::SmallTopCenterTile},
    {Id::SmallTopRightTile, "SmallTopRightTile", &PlatformThemeDef::SmallTopRightTile},
    {Id::SmallDownLeftTile, "SmallDownLeftTile", &PlatformThemeDef::SmallDownLeftTile},
    {Id::SmallDownCenterTile, "SmallDownCenterTile", &PlatformThemeDef::SmallDownCenterTile},
    {Id::SmallDownRightTile, "SmallDownRightTile", &PlatformThemeDef::SmallDownRightTile},
    {Id::LeftDotDownCorner, "LeftDotDownCorner", &PlatformThemeDef::LeftDotDownCorner},
    {Id::RightDotDownCorner, "RightDotDownCorner", &PlatformThemeDef::RightDotDownCorner},
    {Id::LeftDotTopCorner, "LeftDotTopCorner", &PlatformThemeDef::LeftDotTopCorner},
    {Id::RightDotTopCorner, "RightDotTopCorner", &PlatformThemeDef::RightDotTopCorner},
    {Id::PillarBodyTile, "PillarBodyTile", &PlatformThemeDef::PillarBodyTile},
    {Id::PillarTopTile, "PillarTopTile", &PlatformThemeDef::PillarTopTile},
    {Id::PillarDownTile, "PillarDownTile", &PlatformThemeDef::PillarDownTile},
    {Id::PillarDotTopCorner, "PillarDotTopCorner", &PlatformThemeDef::PillarDotTopCorner},
    {Id::PillarDotDownCorner, "PillarDotDownCorner", &PlatformThemeDef::PillarDotDownCorner},
}};

// Uses the identifier as an index, so the slot at position n has to carry the identifier n:
// identifier 3 yields the fourth slot. A row inserted or moved without its enumerator would make
// Tile and NameOf answer for the wrong tile.
const TileSlot* SlotOf(Id id) {
    auto index = static_cast<size_t>(id);
    // One comparison covers both ends, since a negative value turns into a huge size_t.
    return index < SLOTS.size() ? &SLOTS[index] : nullptr;
}
}  // namespace

void PlatformThemeDef::Initialize() const {
    // Starts from an empty table, because emplace on a map keeps an existing entry and would leave
    // old sprites in place.
    _platforms.emplace();
    SetDictionary();
}

void PlatformThemeDef::SetDictionary() const {
    // Takes the sprites as they are now; fields read later reach the table only through another
    // Initialize.
    for (const TileSlot& slot : SLOTS) _platforms->emplace(slot.id, ThemeResource(this->*slot.field));
}

// An identifier without an entry throws std::out_of_range here, where Tile returns null.
ThemeResource PlatformThemeDef::GetObject(PlatformId platformId) const { return Platforms().at(platformId); }

const PlatformThemeDef::PlatformTable& PlatformThemeDef::Platforms() const {
    return BuiltTable(_platforms, "platform", File());
}

// Works before Initialize too. Null means either an identifier outside the slots or a tile whose
// sprite is not set.
const engine::Sprite* PlatformThemeDef::Tile(PlatformId platformId) const {
    const TileSlot* slot = SlotOf(platformId);
    return slot ? this->*slot->field : nullptr;
}

// An identifier outside the slots gives an empty view.
std::string_view PlatformThemeDef::NameOf(PlatformId platformId) {
    const TileSlot* slot = SlotOf(platformId);
    return slot ? slot->name : std::string_view();
}

std::optional<PlatformThemeDef::PlatformId> PlatformThemeDef::IdOf(std::string_view name) {
    // A linear search with an exact, case-sensitive match, the reverse of NameOf.
    for (const TileSlot& slot : SLOTS)
        if (slot.name == name) return slot.id;
    return std::nullopt;
}

void PlatformThemeDef::ReadFields(engine::Fields& fields) {
    // The slot names double as the field names in the data, so renaming one changes what theme
    // files must contain.
    for (const TileSlot& slot : SLOTS) fields.Read(slot.name, this->*slot.field);
}

}  // namespace tagalong
