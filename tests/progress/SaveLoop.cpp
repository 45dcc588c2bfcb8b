// The helper of the kill test: starts like the game (reads both records from the data folder given as its
// argument), reports what it found, then saves both records again and again, each time with the next number,
// until it is killed. Its lines on stdout:
//   loaded <number> <sound bits> <temporary files> <kept copies>
//   saved <number>
// The player record's wallet holds the number; the three sound switches hold its lowest three bits.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "progress/RuntimeStorageData.h"

namespace {

int SoundBits(const drill::SoundSerializable& s) {
    return (s.isSound ? 1 : 0) | (s.isMusic ? 2 : 0) | (s.isVibrate ? 4 : 0);
}

int CountNamesWith(const std::filesystem::path& folder, const std::string& part) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    using drill::RuntimeStorageData;
    if (argc != 2) {
        std::fputs("usage: save_loop DATA_FOLDER\n", stderr);
        return 2;
    }
    drill::Debug::SetEchoToStderr(false);
    drill::DataFolder::SetOverride(argv[1]);
    RuntimeStorageData::ReadAllData();
    std::int32_t number = RuntimeStorageData::PLAYER->dollar;
    std::printf("loaded %d %d %d %d\n", number, SoundBits(*RuntimeStorageData::SOUND), CountNamesWith(argv[1], ".tmp-"),
                CountNamesWith(argv[1], ".broken-"));
    std::fflush(stdout);
    for (;;) {
        ++number;
        RuntimeStorageData::PLAYER->dollar = number;
        RuntimeStorageData::SOUND->isSound = (number & 1) != 0;
        RuntimeStorageData::SOUND->isMusic = (number & 2) != 0;
        RuntimeStorageData::SOUND->isVibrate = (number & 4) != 0;
        if (!RuntimeStorageData::SaveAllData()) return 1;
        std::printf("saved %d\n", number);
        std::fflush(stdout);
    }
}
