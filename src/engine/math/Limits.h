#pragma once
#include "engine/math/Range.h"

// The ranges authored numbers share. Generous: a designer never meets them by intent, but a typo
// (1e26 for 35) is refused. World numbers are in game units, one tile to a unit.
namespace engine::limits {

inline constexpr Range POSITION{-100'000, 100'000};   // anywhere in a level, with room to spare
inline constexpr Range OFFSET{-1'000, 1'000};         // from an object to a part of it
inline constexpr Range SIZE{0, 1'000};                // one object, character or box
inline constexpr Range DISTANCE{0, 100'000};          // between two things in a level
inline constexpr Range SPEED{0, 1'000};               // units a second (or a factor of them)
inline constexpr Range FORCE{0, 10'000};              // a jump's start speed
inline constexpr Range GRAVITY{-1'000, 1'000};        // units a second squared
inline constexpr Range GRAVITY_SCALE{-100, 100};      // a multiplier on the world's gravity
inline constexpr Range SECONDS{0, 3'600};             // a delay or a duration: up to an hour
inline constexpr Range RUN_SECONDS{0, 604'800};       // game time of one run or input script: a week
inline constexpr Range SHARE{0, 1};                   // a fraction: fill, smoothing weight, chance
inline constexpr Range COUNT{0, 10'000};              // things, tries, list positions
inline constexpr Range DEGREES{-3'600, 3'600};        // ten turns either way
inline constexpr Range SCALE{-1'000, 1'000};          // negative mirrors
inline constexpr Range SORTING_ORDER{-32'768, 32'767};
inline constexpr Range CANVAS_UNITS{-100'000, 100'000};   // positions and sizes on a canvas
inline constexpr Range SCREEN_PIXELS{1, 16'384};          // a side of a screen or picture

}  // namespace engine::limits
