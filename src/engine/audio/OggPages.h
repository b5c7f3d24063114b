#pragma once
#include <string>
#include <string_view>

namespace engine {

// Walks an Ogg file's pages without decoding them: "" when every page has its capture pattern and
// a matching checksum and the last one ends the stream exactly at the end of the file; otherwise
// what is wrong ("is truncated in page 12", "has a damaged page 3").
std::string OggPagesProblem(std::string_view bytes);

}  // namespace engine
