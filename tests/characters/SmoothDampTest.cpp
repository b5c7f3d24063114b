/*
 * Pins the position and rate SmoothDamp yields from rest, over a short smoothing time and right
 * before the target.
 */
#include <gtest/gtest.h>

#include "characters/SmoothDamp.h"

using tagalong::SmoothDamp;

namespace {

TEST(SmoothDamp, EasesOutOfRestWithTheCriticallyDampedCurve) {
    // From rest toward 1 over a smoothing time of 0.5 s, three 0.02 s steps.
    const float expected[][2] = {{0.0029471f, 0.2954231f}, {0.0113403f, 0.5454674f}, {0.0243255f, 0.7553609f}};
    // The call updates rate in place, so both values must carry over between steps: the moves grow
    // from 0.0029 to 0.0084 to 0.0130 as the rate builds up.
    engine::Vec3 position, rate;
    for (const auto& step : expected) {
        position = SmoothDamp(position, {1, 0, 0}, rate, 0.5f, 0.02f);
        EXPECT_NEAR(position.x, step[0], 1e-6f);
        EXPECT_NEAR(rate.x, step[1], 1e-5f);
    }
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(rate.y, 0);
}

TEST(SmoothDamp, AShortSmoothingTimeCoversMostOfTheWayInOneStep) {
    engine::Vec3 rate;
    const engine::Vec3 position = SmoothDamp({}, {10, 0, 0}, rate, 0.1f, 0.02f);
    EXPECT_NEAR(position.x, 0.6156156f, 1e-5f);
    EXPECT_NEAR(rate.x, 53.625054f, 1e-3f);
}

TEST(SmoothDamp, StopsAtTheTargetInsteadOfOvershooting) {
    // A rate of 10 over 0.02 s would by itself cover 0.2, far past the 0.01 that is left, so the
    // result must be exactly the target with the rate zeroed.
    engine::Vec3 rate{10, 0, 0};
    const engine::Vec3 position = SmoothDamp({0.99f, 0, 0}, {1, 0, 0}, rate, 0.5f, 0.02f);
    EXPECT_EQ(position, (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(rate, (engine::Vec3{}));
}

}  // namespace
