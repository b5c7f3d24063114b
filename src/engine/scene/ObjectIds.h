#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// The stable ids one authored file gives its objects ("id": "Door"), as that file's references see
// them: its own ids, and the ids inside the template instances it contains unless two of them
// declare the same one. So a template with ids can be placed many times in one level.
class ObjectIds {
public:
    // Returns the path of the object that already holds the id in this file, or nullptr once declared.
    const std::string* Declare(const std::string& id, SceneObject& object, const std::string& path);
    // Makes the ids of a contained instance visible here; this file's own ids win. Instances are
    // included in the reverse of their authored order.
    void Include(const ObjectIds& inner);
    // The object with the id, or nullptr with `problem` saying why.
    SceneObject* Find(std::string_view id, std::string& problem) const;

private:
    struct Entry {
        SceneObject* object;
        std::string path;
        bool own;
        std::string otherPath;   // set when two contained instances declare the id
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
