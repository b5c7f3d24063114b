#pragma once
#include <filesystem>
#include <string>

namespace engine {

enum class AtomicWrite { Failed, Written, WrittenFolderNotSynced };

// Replaces `file` with `text` so that a crash or a power cut at any moment leaves either the old
// file or the new one: `temp` is made afresh beside it (never opened through a link), written,
// flushed to disk and renamed over `file`, then the folder is flushed. On failure `problem` says why.
AtomicWrite WriteFileAtomically(const std::filesystem::path& file, const std::filesystem::path& temp, const std::string& text,
                                std::string& problem);

}  // namespace engine
