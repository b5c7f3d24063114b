# Sourced by scripts/test.sh and scripts/fuzz.sh: the CMake options of the sanitizer build. Clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, so one build runs the
# tests and gives the fuzz targets; Debug with -O1 and line tables, so reports name file and line
# and the tests run several times faster than at -O0.
SANITIZER_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
                   -DTAGALONG_SANITIZE=ON -DTAGALONG_FUZZ=ON -DTAGALONG_UNITY=ON -DTAGALONG_WERROR=ON)
