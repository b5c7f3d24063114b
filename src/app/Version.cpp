/*
 * Returns a string literal, which callers must not free.
 */
#include "app/Version.h"

namespace tagalong {
const char* Version() { return "0.1.0"; }
}  // namespace tagalong
