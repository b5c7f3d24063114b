#pragma once
#include <stdexcept>
#include <string>

#include "engine/log/Excerpt.h"

namespace engine {

// Bad authored content. The message names the file, the object and the field.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& object, const std::string& field,
                 const std::string& problem)
        : std::runtime_error(Format(file, object, field, problem)) {}
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}

private:
    static std::string Format(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& problem) {
        std::string s = file.empty() ? std::string("content") : file;
        if (!object.empty()) s += ": object '" + Excerpt(object) + "'";
        if (!field.empty()) s += ": field '" + Excerpt(field) + "'";
        return s + ": " + problem;
    }
};

}  // namespace engine
