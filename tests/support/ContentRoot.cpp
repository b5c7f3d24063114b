// Every test starts with the game's content folder as the content root, so that the game's own
// font and files are found wherever ctest runs; a test that points elsewhere puts it back.
#include "engine/scene/Content.h"

namespace {
const bool contentRootSet = [] {
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    return true;
}();
}  // namespace
