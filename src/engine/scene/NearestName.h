#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The name of `names` a misspelt `word` most likely meant, ignoring case: the one fewest letters
// away (an insertion, a deletion, a change or two letters swapped count one each), and only when
// that is at most a third of the word, at least 2. "" when none is that close.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

// "; did you mean 'Key'?" for a content message, or "" when no name is close.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names);

}  // namespace engine
