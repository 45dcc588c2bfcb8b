#pragma once
// The two saved records held for the whole process, and their enciphered files in the data folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <memory>
#include <string>
#include <string_view>

#include "progress/PlayerSerializable.h"
#include "progress/SoundSerializable.h"

namespace drill {

/// Process-wide owner of the sound and player records. ReadAllData runs once at app start (the wallet
/// service calls it); SaveAllData on pause and quit. Every other part changes the records in place.
/// Main thread only.
class RuntimeStorageData {
public:
    RuntimeStorageData() = delete;

    /// Which record a call is about. `NULL_` (0) is the "no record" value, spelled so because C++ reserves NULL as a macro.
    enum class DATATYPE : std::int32_t { NULL_ = 0, SOUND = 1, PLAYER = 2 };

    /// Files larger than this are taken as damaged; a record file is well under 1 KiB.
    static constexpr std::size_t kMaxFileSize = 64 * 1024;

    /// The live sound settings; null until ReadAllData has run.
    static inline std::unique_ptr<SoundSerializable> SOUND;
    // The three switches as the game reads them, one rule for all: until the sound record has been read every
    // switch is off, so nothing is heard or felt before the player's own choice is known.
    /// Sound effects are on (`SOUND->isSound`); false without a sound record.
    [[nodiscard]] static bool SoundOn() { return SOUND != nullptr && SOUND->isSound; }
    /// Music is on (`SOUND->isMusic`); false without a sound record.
    [[nodiscard]] static bool MusicOn() { return SOUND != nullptr && SOUND->isMusic; }
    /// Vibration is on (`SOUND->isVibrate`); false without a sound record.
    [[nodiscard]] static bool VibrateOn() { return SOUND != nullptr && SOUND->isVibrate; }
    /// The live player record; null until ReadAllData has run.
    static inline std::unique_ptr<PlayerSerializable> PLAYER;
    /// Full paths of the two files (data folder + "/" + digest name), computed on first use.
    static inline std::string _dataSound;
    static inline std::string _dataPlayer;

    /// Reads both records (sound, then player) and logs "Load all data in game". Never leaves either null:
    /// a missing file gives the default record, a damaged one is reported, copied aside and replaced
    /// by the default in memory (its file stays as it is until the next save). A file that exists but cannot
    /// be opened (the user may not read it) was never read: it is reported, the default record is used, and
    /// no save of this process ever replaces that file.
    static void ReadAllData();
    /// Writes both records (sound, then player) atomically and durably. Logs "Save all data in game" and
    /// returns true when both are on disk; a failed file is logged as an error, the other is still written.
    /// Either way `onSave` hears of it once. A record whose file still holds exactly what this process last
    /// wrote there (the same bytes, and the same file: not replaced, removed or rewritten since) is not
    /// written again, since it is on disk already.
    static bool SaveAllData();
    /// The files the last SaveAllData could not write, each with why; nothing when it wrote both (or none ran).
    [[nodiscard]] static std::optional<std::string> LastSaveFailure() { return lastSaveFailure_; }
    /// Told of every SaveAllData: whether it wrote both files, and the paths of those it could not write.
    static inline std::function<void(bool ok, const std::vector<std::string>& failedFiles)> onSave;
    /// The paths of the two record files under the passphrase in force (sound, then player).
    [[nodiscard]] static std::vector<std::string> RecordPaths();
    /// The record of `type` read from its file, or the default record when there is no file or it cannot
    /// be read. Null only for DATATYPE::NULL_. Implemented for SoundSerializable and PlayerSerializable.
    template <class T>
    [[nodiscard]] static std::unique_ptr<T> ReadData(DATATYPE type);
    /// The record held by a file's content (Base64, Triple DES, Base64, JSON, in that order of unwrapping);
    /// keys missing from the file keep the values of `base`. Throws on any failure; no range check here.
    /// Implemented for SoundSerializable and PlayerSerializable.
    template <class T>
    [[nodiscard]] static T DecodeFile(const std::string& content, const T& base);
    /// True for the name of a record file under any passphrase: a digest rendered as 16 to 48 decimal digits.
    [[nodiscard]] static bool IsRecordFileName(std::string_view name);
    /// Deletes the file of `type` (the record in memory stays), logging the outcome.
    static void DeleteData(DATATYPE type);

    /// Drops both records and recomputes the paths from the data folder and passphrase now in force.
    /// For tests, which need a fresh process state with their own folder.
    static void ResetForTests();

private:
    static inline std::optional<std::string> lastSaveFailure_;
    // Files that could not be opened at start: never read, so never replaced.
    static inline std::vector<std::string> unreadable_;

    static bool SaveFile(const std::string& path, std::string_view content, std::string& error);
    static void EnsurePaths();
    static std::string GetPath(DATATYPE type);
    template <class T>
    static std::unique_ptr<T> GetDataDefault(DATATYPE type);
    template <class T>
    static bool SaveData(const std::string& path, const T* record, std::string& error);
    template <class T>
    static std::unique_ptr<T> ReadDataExist(const std::string& path, DATATYPE type);
};

}  // namespace drill
