#include "app/ContentPaths.h"

#include <filesystem>

#include "engine/scene/Content.h"

namespace tagalong {

namespace fs = std::filesystem;

std::string ContentFileNamed(const std::string& given, std::string& problem) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(engine::Content::Root(), ec);
    if (fs::exists(given, ec)) {
        const fs::path relative = fs::weakly_canonical(given, ec).lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") {
            if (!fs::is_regular_file(given, ec)) {
                problem = "'" + given + "', which is not a file";
                return {};
            }
            return relative.generic_string();
        }
        if (!engine::Content::PathProblem(given).empty() || !fs::exists(root / given, ec)) {
            problem = "'" + given + "', which is outside the content folder '" + engine::Content::Root().string() + "'";
            return {};
        }
    }
    if (std::string why = engine::Content::PathProblem(given); !why.empty()) {
        problem = "'" + given + "', which " + why;
        return {};
    }
    if (!fs::is_regular_file(root / given, ec)) {
        problem = "'" + given + "', which is no file of the content folder '" + engine::Content::Root().string() + "'";
        return {};
    }
    return fs::path(given).lexically_normal().generic_string();
}

}  // namespace tagalong
