/*
 * Resolves which passphrase the saved-record files use: one set explicitly, else a usable
 * environment value, else the built-in default. Text and file input both end in SetPassphrase,
 * which stores a value only after Check accepts it, so a refused one leaves the previous choice in
 * force. The explicit value and the warn-once flag are shared state, reached under one mutex.
 */
#include "progress/SaveSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace drill {
namespace {

constexpr std::size_t kMaxLength = 256;

std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}
// An empty optional means nothing was set explicitly. Callers hold SettingsMutex for as long as
// they use the returned reference.
std::optional<std::string>& Explicit() {
    static std::optional<std::string> value;
    return value;
}

// The environment is read on every call so a test may change it; an unusable value is reported once.
std::optional<std::string> FromEnvironment() {
    const char* value = std::getenv(SaveSettings::kEnvironmentVariable);
    if (value == nullptr) return std::nullopt;
    const std::string problem = SaveSettings::Check(value);
    if (problem.empty()) return std::string(value);
    // Guarded by SettingsMutex, which the one caller, Passphrase, already holds.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogWarning(std::string(SaveSettings::kEnvironmentVariable) + " ignored: " + problem +
                          "; using the built-in passphrase");
    }
    return std::nullopt;
}

}  // namespace

std::string SaveSettings::Check(std::string_view passphrase) {
    if (passphrase.empty()) return "the passphrase is empty";
    if (passphrase.size() > kMaxLength) return "the passphrase is longer than 256 characters";
    // The file-name digest is taken over the passphrase's bytes; printable ASCII makes them unambiguous.
    const bool printable =
        std::all_of(passphrase.begin(), passphrase.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    // Bytes from 0x80 up, as in UTF-8 accents, fail either way: as negative values below 0x20
    // where char is signed, above 0x7e where it is not.
    if (!printable) return "the passphrase must be printable ASCII characters";
    return {};
}

std::string SaveSettings::Passphrase() {
    std::lock_guard lock(SettingsMutex());
    if (Explicit()) return *Explicit();
    if (auto env = FromEnvironment()) return *env;
    return std::string(kDefaultPassphrase);
}

SaveSettings::Status SaveSettings::SetPassphrase(std::string_view passphrase) {
    if (std::string problem = Check(passphrase); !problem.empty()) return {false, std::move(problem)};
    std::lock_guard lock(SettingsMutex());
    Explicit() = std::string(passphrase);
    return {};
}

SaveSettings::Status SaveSettings::LoadPassphraseFile(const std::filesystem::path& file) {
    const std::string name = "passphrase file " + file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {false, name + " not found"};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {false, "can't read " + name + ": " + ec.message()};
    if (size > kMaxPassphraseFileSize) return {false, name + " is too large"};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A failed open sets the fail bit without the end-of-file bit and is caught here; an empty
    // file passes and is refused below.
    if (!in && !in.eof()) return {false, "can't read " + name};
    std::string text = content.str();
    // Editors end the last line with a line break; it is not part of the passphrase.
    if (text.ends_with('\n')) text.pop_back();
    // The line feed has to go first so that a Windows ending loses both characters: "abc\r\n"
    // becomes "abc\r", then "abc". With "abc\n\n" one line feed remains and Check refuses it.
    if (text.ends_with('\r')) text.pop_back();
    if (text.empty()) return {false, name + " is empty"};
    // SetPassphrase locks the mutex itself, so it must not be held here: std::mutex is not
    // recursive.
    if (Status s = SetPassphrase(text); !s) return {false, name + ": " + s.message};
    return {};
}

void SaveSettings::ResetForTests() {
    std::lock_guard lock(SettingsMutex());
    Explicit().reset();
}

}  // namespace drill
