// Private members are written `_camelCase` everywhere. The `m_` and `s_` prefixes survive only where
// they are not ours to rename: Box2D's own fields, and authored fields whose names content files use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Authored fields of the crouching controller, spelled as its templates spell them.
const std::set<std::string> AUTHORED = {"m_JumpForce",   "m_CrouchSpeed", "m_MovementSmoothing",
                                        "m_AirControl",  "m_WhatIsGround", "m_GroundCheck",
                                        "m_CeilingCheck", "m_CrouchDisableCollider"};
// Fields of Box2D's shapes and its contact manager's broad phase, read by the physics adapter.
const std::set<std::string> BOX2D = {"m_count", "m_normals", "m_vertices", "m_radius", "m_p", "m_broadPhase"};

}  // namespace

TEST(Naming, MembersUseOneStyle) {
    const std::regex prefixed(R"(\b[ms]_[A-Za-z]\w*)");
    std::string found;
    for (const auto& entry : fs::recursive_directory_iterator(TAGALONG_SOURCE_DIR)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (std::sregex_iterator it(line.begin(), line.end(), prefixed), end; it != end; ++it) {
                const std::string name = it->str();
                if (AUTHORED.count(name) || BOX2D.count(name)) continue;
                found += fs::relative(entry.path(), TAGALONG_SOURCE_DIR).string() + ":" + std::to_string(number) +
                         ": " + name + "\n";
            }
    }
    EXPECT_TRUE(found.empty()) << "write these as _camelCase:\n" << found;
}
