/*
 * Keeps integer preferences in memory and mirrors them to one JSON file. The public calls, apart
 * from ResetForTests, go through Loaded, which reads the file the first time; a change then hands
 * the whole map to Write. All of them share one static Store. Loaded and Write take no lock
 * themselves, so their caller must already hold PrefsMutex.
 */
#include "platform/device/PlayerPrefs.h"

#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/device/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

namespace drill {
namespace {

struct Store {
    bool loaded = false;
    bool unreadable = false;  // the file could not be opened: never read, so never replaced
    std::filesystem::path file;
    // The std::less<> comparison lets find and contains take a string_view without building a
    // string first.
    std::map<std::string, std::int32_t, std::less<>> values;
};

std::mutex& PrefsMutex() {
    static std::mutex m;
    return m;
}
Store& TheStore() {
    static Store store;
    return store;
}

// Every value must be a 32-bit integer; anything else means the file is not one we wrote.
std::map<std::string, std::int32_t, std::less<>> Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, std::int32_t, std::less<>> values;
    for (const auto& [key, value] : j.items()) {
        // Unsigned and signed numbers are compared in their own 64-bit types before narrowing, so
        // 3000000000 is refused instead of wrapping to a negative value. is_number_integer is also
        // true for unsigned numbers, hence the exclusion in the second branch. A fraction such as
        // 1.5 fails both.
        const bool fits =
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
            (value.is_number_integer() && !value.is_number_unsigned() &&
             value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
             value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) throw std::runtime_error("value of \"" + key + "\" is not a 32-bit integer");
        values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    return values;
}

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    // Set before the reading, so a missing or damaged file is dealt with once and later calls work
    // from memory.
    store.loaded = true;
    store.file = DataFolder::Path() / PlayerPrefs::kFileName;
    store.values.clear();
    AtomicFile::RemoveStaleTemporaries(store.file);
    std::error_code ec;
    if (!std::filesystem::exists(store.file, ec)) return store;
    std::string error;
    // Opening is tested apart from reading because the outcomes differ: a file that cannot be
    // opened is marked unreadable and Write refuses to replace it, while one with bad content
    // falls through to the copy below.
    if (!AtomicFile::CanOpen(store.file, &error)) {
        store.unreadable = true;
        Debug::LogError("Can't read preferences " + store.file.string() + " (" + error +
                        "); starting with empty preferences, and this file is never saved over");
        return store;
    }
    if (auto text = AtomicFile::Read(store.file, PlayerPrefs::kMaxFileSize, &error)) {
        try {
            store.values = Parse(*text);
            return store;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    std::string copyError;
    // Reached when the read or the parse failed. The map is still empty here, since Parse builds
    // its own map and it is assigned only on success.
    const auto copy = AtomicFile::KeepBrokenCopy(store.file, &copyError);
    Debug::LogWarning("Can't read preferences " + store.file.string() + " (" + error + "); " +
                      (copy ? "kept a copy as " + copy->string() : "no copy kept: " + copyError) +
                      "; starting with empty preferences");
    return store;
}

bool Write(const Store& store) {
    if (store.unreadable) {
        Debug::LogError("Can't save preferences " + store.file.string() +
                        ": it could not be read when the game started, so it is not replaced");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : store.values) j[key] = value;
    std::string error;
    // With the replace handler, a key that is not valid UTF-8 gets substitute characters; the
    // default handler would throw out of Write.
    if (AtomicFile::Write(store.file, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
        return true;
    Debug::LogError("Can't save preferences: " + error);
    return false;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::lock_guard lock(PrefsMutex());
    const Store& store = Loaded();
    const auto it = store.values.find(key);
    return it == store.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(PrefsMutex());
    Store& store = Loaded();
    const auto it = store.values.find(key);
    // The key must exist for this shortcut: setting an absent key to 0 still stores it, and HasKey
    // then turns true.
    if (it != store.values.end() && it->second == value) return;
    store.values.insert_or_assign(std::string(key), value);
    // If this fails the new value stays in memory, and the next change or Save writes it along
    // with the rest.
    Write(store);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(PrefsMutex());
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(PrefsMutex());
    Store& store = Loaded();
    const auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    Write(store);
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(PrefsMutex());
    return Write(Loaded());
}

void PlayerPrefs::Load() {
    std::lock_guard lock(PrefsMutex());
    Loaded();
}

void PlayerPrefs::ResetForTests() {
    std::lock_guard lock(PrefsMutex());
    // Clears the loaded and unreadable marks with the values, but leaves the file alone.
    TheStore() = Store{};
}

}  // namespace drill
