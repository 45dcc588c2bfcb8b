#pragma once
// The passphrase of the saved-record files: built-in default, DRILL_SAVE_PASSPHRASE, or a passphrase file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace drill {

/// The passphrase determines both the record file names and their key, so a build that must read the
/// files of an earlier install needs the same value. It is never written to the log. Set it at start-up,
/// before the saved records are first used: their file names are computed once.
class SaveSettings {
public:
    SaveSettings() = delete;

    /// The value every install shares unless told otherwise. Never change it: old saves would be lost.
    static constexpr std::string_view kDefaultPassphrase = "DRILL#OIL$DEPTH@STONE!RIG";
    /// Environment variable that overrides the default (an explicit SetPassphrase wins over it).
    static constexpr const char* kEnvironmentVariable = "DRILL_SAVE_PASSPHRASE";
    /// Passphrase files larger than this are refused.
    static constexpr std::uintmax_t kMaxPassphraseFileSize = 4096;

    /// Outcome of a setting change; `message` says what was wrong (it never contains the passphrase).
    struct Status {
        bool ok = true;
        std::string message;
        explicit operator bool() const { return ok; }
    };

    /// The passphrase in force: SetPassphrase/LoadPassphraseFile, else DRILL_SAVE_PASSPHRASE, else the default.
    [[nodiscard]] static std::string Passphrase();
    /// Uses `passphrase` from now on; refused unless it is 1 to 256 printable ASCII characters.
    static Status SetPassphrase(std::string_view passphrase);
    /// Reads the passphrase from a file (one trailing line break is dropped); refused for a missing,
    /// unreadable, empty or unusable file, and then the passphrase in force stays.
    static Status LoadPassphraseFile(const std::filesystem::path& file);
    /// Forgets any explicit passphrase (back to the environment variable or the default). For tests.
    static void ResetForTests();

    /// Why `passphrase` cannot be used, or empty when it can.
    [[nodiscard]] static std::string Check(std::string_view passphrase);
};

}  // namespace drill
