#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/scene/Asset.h"
#include "themes/ThemeResource.h"

namespace tagalong {

// A theme's platform tiles. Levels are painted with one theme's tiles and the tile map setter swaps
// them for another's by identifier, so every theme fills the same 25 slots.
class PlatformThemeDef : public engine::Asset {
public:
    enum class PlatformId : int32_t {
        GroundLeftTile = 0,
        GroundRightTile = 1,
        GroundTopTile = 2,
        GroundDownTile = 3,
        CornerTopLeftTile = 4,
        CornerTopRightTile = 5,
        CornerDownLeftTile = 6,
        CornerDownRightTile = 7,
        BackgroundTile = 8,
        DarkBackgroundTile = 9,
        SmallTopLeftTile = 10,
        SmallTopCenterTile = 11,
        SmallTopRightTile = 12,
        SmallDownLeftTile = 13,
        SmallDownCenterTile = 14,
        SmallDownRightTile = 15,
        LeftDotDownCorner = 16,
        RightDotDownCorner = 17,
        LeftDotTopCorner = 18,
        RightDotTopCorner = 19,
        PillarBodyTile = 20,
        PillarTopTile = 21,
        PillarDownTile = 22,
        PillarDotTopCorner = 23,
        PillarDotDownCorner = 24,
    };
    static constexpr int PLATFORM_COUNT = 25;
    using PlatformTable = std::map<PlatformId, ThemeResource>;   // walked in ascending identifier

    const engine::Sprite* GroundLeftTile = nullptr;
    const engine::Sprite* GroundRightTile = nullptr;
    const engine::Sprite* GroundTopTile = nullptr;
    const engine::Sprite* GroundDownTile = nullptr;
    const engine::Sprite* CornerTopLeftTile = nullptr;
    const engine::Sprite* CornerTopRightTile = nullptr;
    const engine::Sprite* CornerDownLeftTile = nullptr;
    const engine::Sprite* CornerDownRightTile = nullptr;
    const engine::Sprite* BackgroundTile = nullptr;
    const engine::Sprite* DarkBackgroundTile = nullptr;
    const engine::Sprite* SmallTopLeftTile = nullptr;
    const engine::Sprite* SmallTopCenterTile = nullptr;
    const engine::Sprite* SmallTopRightTile = nullptr;
    const engine::Sprite* SmallDownLeftTile = nullptr;
    const engine::Sprite* SmallDownCenterTile = nullptr;
    const engine::Sprite* SmallDownRightTile = nullptr;
    const engine::Sprite* LeftDotDownCorner = nullptr;
    const engine::Sprite* RightDotDownCorner = nullptr;
    const engine::Sprite* LeftDotTopCorner = nullptr;
    const engine::Sprite* RightDotTopCorner = nullptr;
    const engine::Sprite* PillarBodyTile = nullptr;
    const engine::Sprite* PillarTopTile = nullptr;
    const engine::Sprite* PillarDownTile = nullptr;
    const engine::Sprite* PillarDotTopCorner = nullptr;
    const engine::Sprite* PillarDotDownCorner = nullptr;

    // Builds a fresh table from the fields, replacing any earlier one.
    void Initialize() const;
    bool IsInitialized() const { return _platforms.has_value(); }
    // Before Initialize these throw std::logic_error; a value outside the enumeration, std::out_of_range.
    ThemeResource GetObject(PlatformId platformId) const;
    const PlatformTable& Platforms() const;

    // The tile field of an identifier, and the identifier a tile's name (the member's name) stands for.
    const engine::Sprite* Tile(PlatformId platformId) const;
    static std::string_view NameOf(PlatformId platformId);
    static std::optional<PlatformId> IdOf(std::string_view name);

    void ReadFields(engine::Fields& fields) override;

private:
    void SetDictionary() const;

    mutable std::optional<PlatformTable> _platforms;   // derived from the fields
};

}  // namespace tagalong
