#include <gtest/gtest.h>

#include <cstdlib>

// Tests never open a real window or sound device, however they are started: ctest, or the test
// binary run by hand. A driver already chosen in the environment wins.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
