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

    /// Called after each successful Write (a browser page writes its files through to the page's storage);
    /// nullptr for none, as usual.
    static void SetWrittenHook(void (*hook)());

    /// The whole content of a regular file of at most `maxBytes` bytes; nothing (and `error`) when the file
    /// is missing, not a regular file, larger, or unreadable.
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                                         std::string* error = nullptr);

    /// False (and `error`) when `path` exists but cannot be opened for reading (the user may not read it, an
    /// I/O error); true when it opens or does not exist. Such a file was never read, so it must not be taken
    /// for a damaged one and replaced.
    [[nodiscard]] static bool CanOpen(const std::filesystem::path& path, std::string* error = nullptr);

    /// Copies kept of one damaged file, and the most each copy holds: the files the game reads are a few
    /// kilobytes at most, so a larger one is damaged anyway and its first mebibyte tells what happened.
    static constexpr int kMaxBrokenCopies = 3;
    static constexpr std::size_t kMaxBrokenCopyBytes = 1024 * 1024;

    /// Copies the first kMaxBrokenCopyBytes of the regular file `path` to "<name>.broken-N" beside it, with
    /// the first N (from 1) not yet taken, so an earlier copy is never overwritten. A copy already holding
    /// the same bytes is reused instead of made again, and once kMaxBrokenCopies exist no more are made.
    /// Returns the copy's path, or nothing (and `error`) when no copy was made.
    [[nodiscard]] static std::optional<std::filesystem::path> KeepBrokenCopy(const std::filesystem::path& path,
                                                                             std::string* error = nullptr);

    /// Removes the temporary files that Write leaves beside `path` when the process dies during a write
    /// (".<name>.tmp-XXXXXX"). Call it at start-up, before anything writes `path`. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace drill
