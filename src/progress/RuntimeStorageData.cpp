#include "progress/RuntimeStorageData.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceId.h"
#include "platform/device/PlayerPrefs.h"
#include "progress/HashLib.h"
#include "progress/PlayerRanges.h"
#include "progress/RecordJson.h"
#include "progress/SaveSettings.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

/// What this process last wrote to a record file and flushed to disk: at most one a file, forgotten when a
/// write to it fails, when it is deleted and when the records are read again.
struct Written {
    std::string path;
    std::string content;
};
std::vector<Written> g_written;

void ForgetWritten(const std::string& path) {
    std::erase_if(g_written, [&](const Written& w) { return w.path == path; });
}

/// The last file text made for each record file, with the JSON and passphrase it was made from. The text is
/// the Base64 of the Triple DES of the JSON's Base64, so the same JSON under the same passphrase always gives
/// the same text: a record unchanged since the last save (the sound settings, at nearly every save) is not
/// enciphered again.
struct Enciphered {
    std::string path;
    std::string json;
    std::string passphrase;
    std::string text;
};
std::vector<Enciphered> g_enciphered;

/// HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json)), from g_enciphered when it holds it.
const std::string& FileText(const std::string& path, const std::string& json) {
    std::string passphrase = SaveSettings::Passphrase();
    auto kept = std::find_if(g_enciphered.begin(), g_enciphered.end(), [&](const Enciphered& e) { return e.path == path; });
    if (kept != g_enciphered.end() && kept->json == json && kept->passphrase == passphrase) return kept->text;
    std::string text = HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json));  // nothing is kept if it throws
    if (kept == g_enciphered.end()) kept = g_enciphered.insert(g_enciphered.end(), Enciphered{path, {}, {}, {}});
    kept->json = json;
    kept->passphrase = std::move(passphrase);
    kept->text = std::move(text);
    return kept->text;
}

bool HoldsOtherRecordFiles() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (RuntimeStorageData::IsRecordFileName(it->path().filename().string()) && it->is_regular_file(typeError))
            return true;
    }
    return false;
}

}  // namespace

bool RuntimeStorageData::IsRecordFileName(std::string_view name) {
    return name.size() >= 16 && name.size() <= 48 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void RuntimeStorageData::EnsurePaths() {
    if (!_dataSound.empty() && !_dataPlayer.empty()) return;
    const std::string folder = DataFolder::Path().string();
    _dataSound = folder + "/" + HashLib::GetHashStringAndDeviceID(StaticVariable::DATA_SOUND);
    _dataPlayer = folder + "/" + HashLib::GetHashStringAndDeviceID(StaticVariable::DATA_PLAYER);
}

void RuntimeStorageData::ReadAllData() {
    EnsurePaths();
    g_written.clear();  // what is on disk is looked at afresh
    // A save cut short by a crash leaves its temporary file behind; nothing else will ever remove it.
    for (const std::string* path : {&_dataSound, &_dataPlayer})
        if (const int removed = AtomicFile::RemoveStaleTemporaries(*path); removed > 0)
            Debug::Log("Removed " + std::to_string(removed) + " unfinished temporary files of " + *path);
    PlayerPrefs::Load();  // the preferences' temporary files go at start-up too
    if (!FileExists(_dataSound) && !FileExists(_dataPlayer) && HoldsOtherRecordFiles())
        Debug::LogWarning("The data folder holds saved data under other names: it was saved with another "
                          "passphrase (wrong passphrase?). Starting new progress; those files are kept");
    SOUND = ReadData<SoundSerializable>(DATATYPE::SOUND);
    PLAYER = ReadData<PlayerSerializable>(DATATYPE::PLAYER);
    Debug::LogSuccess("Load all data in game");
}

bool RuntimeStorageData::SaveAllData() {
    EnsurePaths();
    // Both files are attempted: a failure with the sound settings must not cost the player's progress.
    std::vector<std::string> failed;
    std::string why;
    const auto note = [&](bool ok, const std::string& path, const std::string& error) {
        if (ok) return;
        failed.push_back(path);
        why += (why.empty() ? "" : "; ") + error;
    };
    std::string soundError, playerError;
    note(SaveData(_dataSound, SOUND.get(), soundError), _dataSound, soundError);
    note(SaveData(_dataPlayer, PLAYER.get(), playerError), _dataPlayer, playerError);
    lastSaveFailure_ = failed.empty() ? std::nullopt : std::optional(why);
    if (failed.empty()) Debug::LogSuccess("Save all data in game");
    if (onSave) onSave(failed.empty(), failed);
    return failed.empty();
}

std::vector<std::string> RuntimeStorageData::RecordPaths() {
    EnsurePaths();
    return {_dataSound, _dataPlayer};
}

bool RuntimeStorageData::SaveFile(const std::string& path, std::string_view content, std::string& error) {
    if (std::find(unreadable_.begin(), unreadable_.end(), path) != unreadable_.end()) {
        error = "can't save " + path + ": it could not be read when the game started, so it is not replaced";
        return false;
    }
    // Bytes this process wrote and flushed, and that the file still holds, are on disk already: writing them
    // again would cost two flushes and change nothing. A file replaced, removed or edited since is written.
    const auto last = std::find_if(g_written.begin(), g_written.end(), [&](const Written& w) { return w.path == path; });
    if (last != g_written.end() && last->content == content && AtomicFile::Read(path, content.size()) == content)
        return true;
    if (!AtomicFile::Write(path, content, &error)) {
        ForgetWritten(path);
        return false;
    }
    if (last != g_written.end())
        last->content = content;
    else
        g_written.push_back({path, std::string(content)});
    return true;
}

template <class T>
std::unique_ptr<T> RuntimeStorageData::ReadData(DATATYPE type) {
    EnsurePaths();
    const std::string path = GetPath(type);
    if (FileExists(path)) return ReadDataExist<T>(path, type);
    return GetDataDefault<T>(type);
}

template std::unique_ptr<SoundSerializable> RuntimeStorageData::ReadData<SoundSerializable>(DATATYPE);
template std::unique_ptr<PlayerSerializable> RuntimeStorageData::ReadData<PlayerSerializable>(DATATYPE);

template <class T>
T RuntimeStorageData::DecodeFile(const std::string& content, const T& base) {
    // Line breaks or spaces around the text (an editor adds a final line break) are no damage.
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = content.find_first_not_of(kSpace);
    if (first == std::string::npos) throw RecordFormatError("the file is empty");
    const std::string text = content.substr(first, content.find_last_not_of(kSpace) - first + 1);
    return FromJsonText<T>(HashLib::Base64Decode(HashLib::DecryptAndDeviceID(text)), base);
}

template SoundSerializable RuntimeStorageData::DecodeFile<SoundSerializable>(const std::string&,
                                                                             const SoundSerializable&);
template PlayerSerializable RuntimeStorageData::DecodeFile<PlayerSerializable>(const std::string&,
                                                                               const PlayerSerializable&);

void RuntimeStorageData::DeleteData(DATATYPE type) {
    EnsurePaths();
    const std::string path = GetPath(type);
    Debug::LogWarning(path);
    if (!FileExists(path)) {
        Debug::LogError("Can't delete " + path + " because it's not found!");
        return;
    }
    ForgetWritten(path);
    std::error_code ec;
    if (!std::filesystem::remove(path, ec)) {
        Debug::LogError("Can't delete " + path + ": " + ec.message());
        return;
    }
    Debug::LogSuccess("Delete " + path + " success!");
}

void RuntimeStorageData::ResetForTests() {
    lastSaveFailure_.reset();
    unreadable_.clear();
    g_written.clear();
    g_enciphered.clear();
    SOUND.reset();
    PLAYER.reset();
    _dataSound.clear();
    _dataPlayer.clear();
    EnsurePaths();
}

std::string RuntimeStorageData::GetPath(DATATYPE type) {
    std::string path;
    if (type == DATATYPE::PLAYER) path = _dataPlayer;
    if (type == DATATYPE::SOUND) path = _dataSound;
    Debug::LogSuccess("Load " + path);
    return path;
}

template <class T>
std::unique_ptr<T> RuntimeStorageData::GetDataDefault(DATATYPE type) {
    if (type == DATATYPE::NULL_) return nullptr;
    auto record = std::make_unique<T>();
    if constexpr (std::is_same_v<T, PlayerSerializable>) {
        record->id = DeviceId::Get();
        record->dollar = 0;
    }
    return record;
}

template <class T>
bool RuntimeStorageData::SaveData(const std::string& path, const T* record, std::string& error) {
    if (record == nullptr) return true;
    const std::string json = ToJsonText(*record);
    if (json.empty()) return true;
    try {
        if (SaveFile(path, FileText(path, json), error)) return true;
    } catch (const HashLibError& e) {
        error = e.what();
    }
    Debug::LogError("Can't save " + path + ": " + error);
    return false;
}

template <class T>
std::unique_ptr<T> RuntimeStorageData::ReadDataExist(const std::string& path, DATATYPE type) {
    // A key missing from the file takes the value of the default record (for `id`, the install identifier).
    std::unique_ptr<T> record = GetDataDefault<T>(type);
    if (!record) record = std::make_unique<T>();
    std::string error;
    if (!AtomicFile::CanOpen(path, &error)) {
        // Not read, so not known to be damaged: the player's real progress may be in there.
        unreadable_.push_back(path);
        Debug::LogError("Can't read saved data " + path + " (" + error +
                        "); using the default record, and this file is never saved over");
        return record;
    }
    if (auto content = AtomicFile::Read(path, kMaxFileSize, &error)) {
        try {
            *record = DecodeFile<T>(*content, *record);
            if constexpr (std::is_same_v<T, PlayerSerializable>) {
                // An edited file keeps its format; values the game cannot work with are brought into range.
                for (const std::string& change : ClampToPlayableRange(*record))
                    Debug::LogWarning("Saved data " + path + ": " + change);
            }
            return record;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    // The damaged file is copied aside now, because the next save replaces it.
    std::string copyError;
    const auto copy = AtomicFile::KeepBrokenCopy(path, &copyError);
    Debug::LogWarning("Can't read saved data " + path + " (" + error + "); " +
                      (copy ? "kept a copy as " + copy->string() : "no copy kept: " + copyError) +
                      "; using the default record");
    return record;
}

}  // namespace drill
