#pragma once
// The key-value store of integers that survives restarts (tutorial steps and similar flags).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drill {

/// Integer preferences by name, kept in "prefs.json" (one JSON object) in the data folder. The file is
/// read on first use and rewritten atomically by every change, so a crash never loses or mangles it.
/// A damaged file is reported, kept as a copy and replaced by an empty store; a file that exists but cannot
/// be opened (the user may not read it) is reported and never written over.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static constexpr const char* kFileName = "prefs.json";
    /// Files larger than this are taken as damaged.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    /// The value stored under `key`, or `defaultValue` (usually 0) when there is none.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    /// Stores `value` under `key` and writes the file at once (unless the value is already stored).
    static void SetInt(std::string_view key, std::int32_t value);
    /// True when a value is stored under `key`.
    [[nodiscard]] static bool HasKey(std::string_view key);
    /// Removes `key` (if present) and writes the file at once.
    static void DeleteKey(std::string_view key);
    /// Reads the file now, if it was not read yet, removing the temporary files a crash during a write left
    /// (call it at start-up, so that they go even in a run that never uses a preference).
    static void Load();
    /// Writes the whole store to its file; false (and an error line) when the write failed.
    static bool Save();
    /// Forgets the store held in memory; the next call reads the data folder again, as after a restart.
    static void ResetForTests();
};

}  // namespace drill
