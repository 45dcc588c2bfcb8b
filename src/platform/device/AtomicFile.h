#pragma once
// Whole-file writes that never leave a half-written file, small-file reads, and copies of damaged files.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

/// File helpers shared by the saved records, the preferences and the install identifier.
class AtomicFile {
public:
    AtomicFile() = delete;

    /// Replaces `path` with exactly `content`: written to a temporary file in the same folder, flushed to
    /// disk, then renamed over the old file, so a crash leaves the old or the new file, never a mix.
    /// On failure returns false, leaves the old file as it was and, if given, sets `error`.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, std::string_view content,
                                    std::string* error = nullptr);

    /// The whole content of a regular file of at most `maxBytes` bytes; nothing (and `error`) when the file
    /// is missing, not a regular file, larger, or unreadable.
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                                         std::string* error = nullptr);

    /// Copies `path` to "<name>.broken-N" beside it with the first N (from 1) not yet taken, so an earlier
    /// copy is never overwritten. Returns the copy's path, or nothing (and `error`) when no copy was made.
    [[nodiscard]] static std::optional<std::filesystem::path> KeepBrokenCopy(const std::filesystem::path& path,
                                                                             std::string* error = nullptr);
};

}  // namespace drill
