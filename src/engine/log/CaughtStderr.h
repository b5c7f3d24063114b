#pragma once
#include <string>

namespace engine {

// Catches what is written to standard error while it lives, for a library that prints its own lines
// there (libpng's "libpng error: IDAT: incorrect header check"): the player sees the game's line
// instead, and the library's text can go to the log. Only for short calls on the main thread.
class CaughtStderr {
public:
    CaughtStderr();
    ~CaughtStderr();   // puts standard error back
    CaughtStderr(const CaughtStderr&) = delete;
    CaughtStderr& operator=(const CaughtStderr&) = delete;

    // Puts standard error back and returns what was written meanwhile (at most 4 kB of it).
    std::string Release();

private:
    int _saved = -1;    // the real standard error
    int _caught = -1;   // a file in memory that stood in for it
};

}  // namespace engine
