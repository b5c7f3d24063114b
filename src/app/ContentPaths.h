#pragma once
#include <string>

namespace tagalong {

// A file named on the command line as a path (from the working folder) or as a content path. Returns
// it relative to the content folder, or "" with `problem` saying why it names no file inside it.
std::string ContentFileNamed(const std::string& given, std::string& problem);

}  // namespace tagalong
