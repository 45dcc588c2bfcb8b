// The saved records end to end: first start, save and reload, the files on disk, damaged files, deletion.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include <algorithm>

#include "IndependentCipher.h"
#include "platform/device/DeviceId.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "support/TempDataFolder.h"
#include "progress/HashLib.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"

namespace drill {
namespace {
using DT = RuntimeStorageData::DATATYPE;
using test::ReadBytes;
using test::WriteBytes;

// The passphrase expected when neither the environment nor a setting gives another. The test
// helpers encipher and decipher with it, so a different default in the program would make these
// tests fail.
constexpr const char* kDefault = "DRILL#OIL$DEPTH@STONE!RIG";

/// The file's device and inode, or nothing when there is none. A save replaces a file by renaming a new one
/// over it (made while the old one still exists), so a written file always has another identity.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const std::string& path) {
    struct stat info {};
    // A missing file gives nullopt, which differs from any real identity, so a file that a save
    // creates counts as written just like one it replaces.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// Record files have names of decimal digits alone. Requiring that keeps out install-id, the dotted
// temporary files and the .broken- copies; an empty name does not count either.
bool DigitsOnly(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives each test its own data folder and a start without a passphrase from outside. The records,
// paths and settings are static and outlive the fixture object, so they are reset by hand on both
// sides of a test.
class RuntimeStorageDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings go first: Restart computes the paths from the passphrase, and one left by
        // an earlier test would give other file names.
        SaveSettings::ResetForTests();
        Restart();
    }
    void TearDown() override {
        SaveSettings::ResetForTests();
        RuntimeStorageData::SOUND.reset();
        RuntimeStorageData::PLAYER.reset();
    }
    /// A new process: nothing in memory, paths computed again from the data folder and passphrase.
    static void Restart() {
        // The files on disk and a passphrase set through SaveSettings survive this, as the tests
        // rely on. One that wants the default passphrase back calls SaveSettings::ResetForTests
        // before it.
        test::TempDataFolder::Restart();
        RuntimeStorageData::ResetForTests();
    }
    [[nodiscard]] std::vector<std::string> RecordFiles() const {
        std::vector<std::string> names = folder_.FileNames();
        std::erase_if(names, [](const std::string& n) { return !DigitsOnly(n); });
        return names;
    }
    // The record expected when nothing usable is on disk: the field defaults plus the id of this
    // installation, which has to be asked for at run time.
    static PlayerSerializable DefaultPlayer() {
        PlayerSerializable p;
        p.id = DeviceId::Get();
        return p;
    }
    // Reads first because the records are null until then. The three levels differ from each
    // other, so swapped fields would show. A failed ASSERT leaves only this function, and the
    // calling test goes on.
    static void SaveSample() {
        RuntimeStorageData::ReadAllData();
        RuntimeStorageData::PLAYER->dollar = 1234;
        RuntimeStorageData::PLAYER->Level = 7;
        RuntimeStorageData::PLAYER->countersink = {3, 2, 5};
        RuntimeStorageData::SOUND->isMusic = false;
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    }

    // Members are built in this order and before SetUp runs, so the environment and the folder are
    // in place when the first paths are computed. They are taken down in reverse order, after
    // TearDown.
    test::ScopedEnv env_{"DRILL_SAVE_PASSPHRASE", std::nullopt};
    test::TempDataFolder folder_;
};

TEST_F(RuntimeStorageDataTest, FirstStartGivesDefaultsAndWritesNoRecordFile) {
    EXPECT_EQ(RuntimeStorageData::SOUND, nullptr) << "null until ReadAllData";
    EXPECT_EQ(RuntimeStorageData::PLAYER, nullptr);
    // Capturing starts before the read, so that its load lines and any warning are seen.
    LogCapture log;
    RuntimeStorageData::ReadAllData();
    ASSERT_NE(RuntimeStorageData::PLAYER, nullptr);
    ASSERT_NE(RuntimeStorageData::SOUND, nullptr);
    const PlayerSerializable& p = *RuntimeStorageData::PLAYER;
    EXPECT_TRUE(DeviceId::IsValid(p.id)) << p.id;
    EXPECT_EQ(p.id, DeviceId::Get());
    EXPECT_EQ(p.dollar, 0);
    EXPECT_EQ(p.speedBase, 10);
    EXPECT_EQ(p.puelBase, 10);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.countersink, (CountersinkLevel{1, 1, 1}));
    EXPECT_EQ(*RuntimeStorageData::SOUND, (SoundSerializable{true, true, true}));
    // Reading alone must not create a record. The filter matters here, as the device id may have
    // left its own file in the folder.
    EXPECT_TRUE(RecordFiles().empty());
    EXPECT_TRUE(log.Contains(LogKind::Success, "Load " + RuntimeStorageData::_dataSound));
    EXPECT_TRUE(log.Contains(LogKind::Success, "Load " + RuntimeStorageData::_dataPlayer));
    EXPECT_TRUE(log.Contains(LogKind::Success, "Load all data in game"));
    EXPECT_FALSE(log.Contains(LogKind::Warning, "")) << "a missing file is not a fault";
}

TEST_F(RuntimeStorageDataTest, SaveThenReadInAFreshProcessGivesEqualRecords) {
    SaveSample();
    // Copies, not references: Restart drops the records these pointers lead to.
    const PlayerSerializable player = *RuntimeStorageData::PLAYER;
    const SoundSerializable sound = *RuntimeStorageData::SOUND;
    Restart();
    RuntimeStorageData::ReadAllData();
    EXPECT_EQ(*RuntimeStorageData::PLAYER, player);
    EXPECT_EQ(*RuntimeStorageData::SOUND, sound);
}

TEST_F(RuntimeStorageDataTest, SaveLeavesExactlyTheTwoDigestNamedFiles) {
    LogCapture log;
    SaveSample();
    // The names are spelled out because they are part of the save format: if the way they are made
    // changed, existing saves would no longer be found. The comparison also depends on the order
    // in which the names are listed.
    EXPECT_EQ(RecordFiles(), (std::vector<std::string>{"15316199931641165639199202181541505713582",
                                                       "2522021774129213200176255483213543924420"}));
    std::vector<std::string> others = folder_.FileNames();
    std::erase_if(others, DigitsOnly);
    EXPECT_EQ(others, std::vector<std::string>{"install-id"}) << "no temporary or other file from the records";
    EXPECT_EQ(RuntimeStorageData::_dataSound, (folder_.path() / "2522021774129213200176255483213543924420").string());
    EXPECT_TRUE(log.Contains(LogKind::Success, "Save all data in game"));
}

TEST_F(RuntimeStorageDataTest, FileIsOneLineOfBase64HoldingTheCompactJson) {
    SaveSample();
    // The id goes into the expected JSON as it is, which works as long as it holds no character
    // that JSON would escape.
    const std::string id = RuntimeStorageData::PLAYER->id;
    struct Case {
        std::string path, json;
    };
    const Case cases[] = {
        {RuntimeStorageData::_dataPlayer, R"({"id":")" + id +
                                              R"(","dollar":1234,"speedBase":10,"puelBase":10,"Level":7,)"
                                              R"("countersink":{"drillLevel":3,"coolerLevel":2,"puelLevel":5}})"},
        {RuntimeStorageData::_dataSound, R"({"isSound":true,"isMusic":false,"isVibrate":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string content = ReadBytes(c.path).value_or("");
        ASSERT_FALSE(content.empty());
        EXPECT_EQ(content.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos)
            << "standard Base64 only: no line break, no byte-order mark";
        // Base64 comes in groups of four characters, and the bytes it decodes to must fill whole
        // 8-byte cipher blocks.
        EXPECT_EQ(content.size() % 4, 0u);
        EXPECT_EQ(test::BioBase64(content, true).size() % 8, 0u);
        // Deciphered by the test helper instead of HashLib, so a mistake made alike in the
        // program's enciphering and deciphering would still show.
        EXPECT_EQ(test::JsonInside(content, kDefault), c.json);
    }
}

TEST_F(RuntimeStorageDataTest, AFileWrittenElsewhereReads) {
    const std::string json = R"({"id":"other-install","dollar":5,"speedBase":10,"puelBase":10,"Level":3,)"
                             R"("countersink":{"drillLevel":2,"coolerLevel":1,"puelLevel":4}})";
    // The path is already known here, since Restart in SetUp computes it; no read has to come
    // first.
    WriteBytes(RuntimeStorageData::_dataPlayer, test::FileContentFor(json, kDefault));
    RuntimeStorageData::ReadAllData();
    const PlayerSerializable& p = *RuntimeStorageData::PLAYER;
    // The id of the file wins over the one of this installation, so a save carried over from
    // elsewhere keeps its identity.
    EXPECT_EQ(p.id, "other-install");
    EXPECT_EQ(p.dollar, 5);
    EXPECT_EQ(p.Level, 3);
    EXPECT_EQ(p.countersink, (CountersinkLevel{2, 1, 4}));
}

TEST_F(RuntimeStorageDataTest, MissingKeysTakeTheDefaultAndUnknownKeysAreIgnored) {
    WriteBytes(RuntimeStorageData::_dataPlayer,
               test::FileContentFor(R"({"dollar":77,"gems":9,"countersink":{"puelLevel":3}})", kDefault));
    WriteBytes(RuntimeStorageData::_dataSound, test::FileContentFor(R"({"isVibrate":false,"volume":3})", kDefault));
    LogCapture log;
    RuntimeStorageData::ReadAllData();
    // The file gives only dollar and one nested level. The id falls back to that of this
    // installation, and the other two levels stay at 1.
    PlayerSerializable expected = DefaultPlayer();
    expected.dollar = 77;
    expected.countersink.puelLevel = 3;
    EXPECT_EQ(*RuntimeStorageData::PLAYER, expected);
    EXPECT_EQ(*RuntimeStorageData::SOUND, (SoundSerializable{true, true, false}));
    EXPECT_FALSE(log.Contains(LogKind::Warning, ""));
}

TEST_F(RuntimeStorageDataTest, DamagedFileGivesTheDefaultAndIsKeptAside) {
    // The JSON has 17 bytes, which make 24 characters of inner Base64. Padding adds a full block
    // of 8, giving 32 bytes, and these take 44 characters of outer Base64, the last one "=".
    const std::string valid =
        test::FileContentFor(R"({"dollar":123456})", kDefault);  // 32 cipher bytes: "=" at the end
    // Must stop the test if it fails: back() on an empty string is undefined, and size() - 1 below
    // would wrap around.
    ASSERT_FALSE(valid.empty());
    ASSERT_EQ(valid.back(), '=');
    struct Case {
        const char* name;
        std::string content;
    };
    // The contents fail at different layers, from the outer Base64 to the shape of the JSON. Half
    // of the valid text is 22 characters, not a multiple of four; its first 12 decode to 9 bytes,
    // not a whole number of blocks. A last byte of 0 is no PKCS #7 padding, which runs from 1 to
    // 8. The deeply nested text comes to 42,688 characters, under the 64 KiB limit, so it reaches
    // the parser.
    const Case cases[] = {
        {"not Base64", "this is not base64 at all"},
        {"wrong Base64 padding", valid.substr(0, valid.size() - 1)},
        {"wrong PKCS #7 padding",
         test::BioBase64(test::Ede3(std::string("ABCDEFG\0", 8), kDefault, true, false), false)},
        {"wrong key", test::FileContentFor(R"({"dollar":5})", "NOT#THE#PASSPHRASE")},
        {"not JSON", test::FileContentFor("dollar = 5", kDefault)},
        {"inner text not Base64", test::BioBase64(test::Ede3(R"({"dollar":5})", kDefault, true), false)},
        {"wrong value type", test::FileContentFor(R"({"dollar":"many"})", kDefault)},
        {"JSON of the wrong shape", test::FileContentFor(R"([{"dollar":5}])", kDefault)},
        {"nested object of the wrong shape", test::FileContentFor(R"({"countersink":[1,1,1]})", kDefault)},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"truncated at a block", valid.substr(0, 12)},
        {"empty", ""},
        {"larger than 64 KiB", std::string(64 * 1024 + 4, 'A')},
        {"nested 12,000 levels deep",
         test::FileContentFor(R"({"id":)" + std::string(12000, '[') + std::string(12000, ']') + "}", kDefault)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the record of the previous case; otherwise a read that left the old one in place
        // could pass for one that gave the default.
        Restart();
        const std::string path = RuntimeStorageData::_dataPlayer;
        WriteBytes(path, c.content);
        // Copies take the next number when one is already there, so the copy of the previous case
        // has to go for this one to be number 1 again.
        std::filesystem::remove(path + ".broken-1");
        LogCapture log;
        RuntimeStorageData::ReadAllData();
        ASSERT_NE(RuntimeStorageData::PLAYER, nullptr);
        // The whole record falls back to the default; nothing is taken over from the part that
        // could be read.
        EXPECT_EQ(*RuntimeStorageData::PLAYER, DefaultPlayer());
        EXPECT_TRUE(log.Contains(LogKind::Warning, "Can't read saved data " + path));
        EXPECT_EQ(ReadBytes(path + ".broken-1"), c.content) << "a copy is kept";
        EXPECT_EQ(ReadBytes(path), c.content) << "the original stays until the next save";
        // Nothing in memory changed since the read, yet this save must still write, because the
        // file on disk does not hold the record.
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
        Restart();
        RuntimeStorageData::ReadAllData();
        EXPECT_EQ(*RuntimeStorageData::PLAYER, DefaultPlayer()) << "the next save writes a readable file";
        // Neither the save nor the second read may touch the copy, which is the only trace left of
        // the damaged content.
        EXPECT_EQ(ReadBytes(path + ".broken-1"), c.content);
    }
}

TEST_F(RuntimeStorageDataTest, OutOfRangeValuesAreBroughtIntoRangeAndSavedInTheSameFormat) {
    WriteBytes(RuntimeStorageData::_dataPlayer,
               test::FileContentFor(R"({"id":"x","dollar":-7,"speedBase":10,"puelBase":10,"Level":-2147483648,)"
                                    R"("countersink":{"drillLevel":1000000000,"coolerLevel":-3,"puelLevel":4}})",
                                    kDefault));
    LogCapture log;
    RuntimeStorageData::ReadAllData();
    const PlayerSerializable& p = *RuntimeStorageData::PLAYER;
    EXPECT_EQ(p.dollar, 0);
    EXPECT_EQ(p.Level, 1);
    // 1000000000 comes down to the upper end, 100000, and -3 goes up to the lower end, 1; the 4
    // was in range and stays.
    EXPECT_EQ(p.countersink, (CountersinkLevel{100000, 1, 4}));
    const std::string prefix = "Saved data " + RuntimeStorageData::_dataPlayer + ": ";
    EXPECT_TRUE(log.Contains(LogKind::Warning, prefix + "Level -2147483648 is out of range; using 1"));
    EXPECT_TRUE(log.Contains(LogKind::Warning, prefix + "dollar -7 is out of range; using 0"));
    // One line for each corrected value: Level, dollar, drillLevel and coolerLevel. The values in
    // range add none.
    EXPECT_EQ(log.Count("is out of range"), 4);
    for (const std::string& name : folder_.FileNames())
        EXPECT_EQ(name.find(".broken-"), std::string::npos) << "the file was readable: " << name;
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    // The corrected values reach the disk with the next save, with the id from the file and the
    // usual key order.
    EXPECT_EQ(test::JsonInside(*ReadBytes(RuntimeStorageData::_dataPlayer), kDefault),
              R"({"id":"x","dollar":0,"speedBase":10,"puelBase":10,"Level":1,)"
              R"("countersink":{"drillLevel":100000,"coolerLevel":1,"puelLevel":4}})");
}

// Edited by hand: a line break after the text, and numbers past the 32-bit range, cost nothing of the record.
TEST_F(RuntimeStorageDataTest, AnEditedFileWithALineBreakAndHugeNumbersIsReadAndBroughtIntoRange) {
    // Base64 itself has no line breaks or spaces, so these endings have to be tolerated when the
    // file is read; the strict cases above must still be refused.
    for (const char* end : {"\n", "\r\n", "  \n\n"}) {
        // Prints the ending with its escapes, as a bare line break would be unreadable in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        Restart();
        WriteBytes(RuntimeStorageData::_dataPlayer,
                   test::FileContentFor(R"({"id":"x","dollar":2147483648,"Level":4294967296,"countersink":)"
                                        R"({"drillLevel":3,"coolerLevel":2,"puelLevel":4}})",
                                        kDefault) +
                       end);
        LogCapture log;
        RuntimeStorageData::ReadAllData();
        const PlayerSerializable& p = *RuntimeStorageData::PLAYER;
        // Two limits work one after the other. The JSON reader brings both huge numbers to
        // 2147483647; the range check then leaves dollar there but lowers Level to 100000.
        EXPECT_EQ(p.dollar, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(p.Level, 100000);
        EXPECT_EQ(p.countersink, (CountersinkLevel{3, 2, 4}));
        EXPECT_FALSE(log.Contains("Can't read saved data"));
    }
}

TEST_F(RuntimeStorageDataTest, StaleTemporaryFilesGoAtStartUp) {
    SaveSample();
    const std::filesystem::path player = RuntimeStorageData::_dataPlayer;
    // The pattern of a temporary name is a dot, the name of the target file, ".tmp-" and a suffix.
    // For a target called 123 that would be .123.tmp-a1b2c3.
    const std::string stale = "." + player.filename().string() + ".tmp-";
    for (const char* suffix : {"a1b2c3", "ZZZZZZ"}) WriteBytes(folder_.path() / (stale + suffix), "half a save");
    // A leftover of another file in the same folder, to show that the clean-up is not limited to
    // the records.
    WriteBytes(folder_.path() / (".prefs.json.tmp-qwerty"), "{");
    Restart();
    RuntimeStorageData::ReadAllData();  // the preferences' go too, before anything reads a preference
    // The clean-up must spare the record itself, whose name is contained in that of the stale
    // files.
    EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, 1234);
    for (const std::string& name : folder_.FileNames())
        if (name.find(".tmp-") != std::string::npos) ADD_FAILURE() << name << " is left";
}

TEST_F(RuntimeStorageDataTest, SaveFilesOfAnotherPassphraseAreNamedOnceAndKept) {
    // This setting outlasts the Restart that follows, so the sample is saved under the names and
    // the key of the other passphrase.
    ASSERT_TRUE(SaveSettings::SetPassphrase("SOME#OTHER$PASSPHRASE@123"));
    Restart();
    SaveSample();
    const std::vector<std::string> before = RecordFiles();
    // Back to the default passphrase: the program now looks for two other names, finds neither,
    // and sees digit-named files it cannot account for.
    SaveSettings::ResetForTests();
    Restart();
    LogCapture log;
    RuntimeStorageData::ReadAllData();
    // One message for the whole folder, not one for each record that is missing.
    EXPECT_EQ(log.Count("wrong passphrase?"), 1);
    EXPECT_EQ(*RuntimeStorageData::PLAYER, DefaultPlayer());
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    std::vector<std::string> after = RecordFiles();
    // The two files of the other passphrase plus the two just saved. As the names depend on the
    // passphrase, neither pair overwrites the other.
    EXPECT_EQ(after.size(), 4u);
    for (const std::string& name : before) EXPECT_NE(std::find(after.begin(), after.end(), name), after.end());

    // With the files of this passphrase in place there is nothing to say.
    Restart();
    LogCapture again;
    RuntimeStorageData::ReadAllData();
    EXPECT_EQ(again.Count("wrong passphrase?"), 0);
}

TEST_F(RuntimeStorageDataTest, EachDamagedReadKeepsItsOwnCopy) {
    const std::string path = RuntimeStorageData::_dataSound;
    // There is no Restart in this test: the numbering of the copies has to work for repeated reads
    // within one process too.
    WriteBytes(path, "first damage");
    RuntimeStorageData::ReadAllData();
    WriteBytes(path, "second damage");
    RuntimeStorageData::ReadAllData();
    // A read replaces the record in memory, here twice with the default.
    EXPECT_EQ(*RuntimeStorageData::SOUND, SoundSerializable{});
    EXPECT_EQ(ReadBytes(path + ".broken-1"), "first damage");
    EXPECT_EQ(ReadBytes(path + ".broken-2"), "second damage");
}

TEST_F(RuntimeStorageDataTest, FailedWriteIsLoggedAndTheOtherRecordIsStillSaved) {
    RuntimeStorageData::ReadAllData();
    // Puts a folder where the sound file belongs, so that the final rename of the save must fail.
    std::filesystem::create_directory(RuntimeStorageData::_dataSound);  // a folder cannot be replaced by a file
    LogCapture log;
    // One failed record makes the whole call return false, but it must not keep the other from
    // being written, as the check of the player file shows.
    EXPECT_FALSE(RuntimeStorageData::SaveAllData());
    EXPECT_TRUE(log.Contains(LogKind::Error, "Can't save " + RuntimeStorageData::_dataSound));
    EXPECT_FALSE(log.Contains("Save all data in game"));
    EXPECT_TRUE(std::filesystem::is_regular_file(RuntimeStorageData::_dataPlayer));
}

TEST_F(RuntimeStorageDataTest, AFileTextKeptFromTheLastSaveIsTheOneEncipheringAfreshGives) {
    // A record unchanged since the last save is not enciphered again: what is written must still be exactly the
    // text made from the record now, under the passphrase now, whatever changed in between.
    const std::string other = "SOME#OTHER$PASSPHRASE@123";
    const auto written = [](const std::string& path) { return ReadBytes(path).value_or(""); };
    // Takes the same steps as a save, inner Base64 and then the cipher, but without any kept text.
    // It uses the passphrase in force at the moment of the call, so it has to be called anew for
    // each comparison.
    const auto fresh = [](const std::string& json) { return HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json)); };
    const std::string sound = R"({"isSound":true,"isMusic":false,"isVibrate":true})";
    SaveSample();
    const std::string path = RuntimeStorageData::_dataSound;
    EXPECT_EQ(written(path), fresh(sound));

    std::filesystem::remove(path);  // written again from the kept text
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_EQ(written(path), fresh(sound));

    // The kept text belongs to the old value of the record; writing it again would silently lose
    // the change.
    RuntimeStorageData::SOUND->isVibrate = false;  // a changed record is enciphered anew
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_EQ(written(path), fresh(R"({"isSound":true,"isMusic":false,"isVibrate":false})"));
    RuntimeStorageData::SOUND->isVibrate = true;  // and changed back, once more
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_EQ(written(path), fresh(sound));

    // Another passphrase while the game runs: the same record, another key.
    ASSERT_TRUE(SaveSettings::SetPassphrase(other));
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    // Without a Restart the path stays what it was, and only the key changes. The record is the
    // same as at the last save, so text kept without regard to the passphrase would be caught
    // here.
    EXPECT_EQ(written(path), fresh(sound));
    // The line before uses HashLib on both sides; this one shows with the test helper that the new
    // passphrase really is the key.
    EXPECT_EQ(test::JsonInside(written(path), other), sound);
}

TEST_F(RuntimeStorageDataTest, ASaveWritesOnlyTheRecordFilesThatWouldChange) {
    using Change = std::function<void()>;
    // Functions instead of stored strings, because the paths are computed again at each Restart in
    // the loop.
    const auto sound = [] { return RuntimeStorageData::_dataSound; };
    const auto player = [] { return RuntimeStorageData::_dataPlayer; };
    struct Case {
        const char* name;
        Change change;  // between two saves
        bool soundWritten, playerWritten;
    };
    // The flags state which file must get a new identity. Raising and lowering Level must not
    // cause a write, so what counts is the value at the save, not that something was assigned. The
    // rewrite with the same size shows that comparing sizes would not be enough.
    const Case cases[] = {
        {"nothing changed", [] {}, false, false},
        {"the wallet moved", [] { RuntimeStorageData::PLAYER->dollar += 10; }, false, true},
        {"an upgrade was bought", [] { ++RuntimeStorageData::PLAYER->countersink.puelLevel; }, false, true},
        {"a switch was flipped", [] { RuntimeStorageData::SOUND->isSound = !RuntimeStorageData::SOUND->isSound; },
         true, false},
        {"a change taken back", [] { ++RuntimeStorageData::PLAYER->Level; --RuntimeStorageData::PLAYER->Level; },
         false, false},
        {"the sound file was removed by hand", [&] { std::filesystem::remove(sound()); }, true, false},
        {"the player file was replaced by hand", [&] { WriteBytes(player(), "edited"); }, false, true},
        {"the sound file was rewritten in place with the same size",
         [&] { WriteBytes(sound(), std::string(ReadBytes(sound())->size(), 'A')); }, true, false},
        {"the player file was deleted by the game", [] { RuntimeStorageData::DeleteData(DT::PLAYER); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Starts from the files the previous case left and sets only some of the fields again: a
        // flipped isSound, for example, carries over. That is why the end of the loop compares
        // with memory and not with fixed values.
        SaveSample();
        c.change();
        // Taken after the change, so that only what the save does is measured. For a file removed
        // by hand it is nullopt, and any file there afterwards counts as written.
        const auto soundBefore = FileIdentity(sound());
        const auto playerBefore = FileIdentity(player());
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
        // Both directions are checked: a missing write fails, and so does a needless one.
        EXPECT_EQ(FileIdentity(sound()) != soundBefore, c.soundWritten);
        EXPECT_EQ(FileIdentity(player()) != playerBefore, c.playerWritten);
        // Written or not, each file holds the record as it is in memory.
        const PlayerSerializable inMemory = *RuntimeStorageData::PLAYER;
        const SoundSerializable soundInMemory = *RuntimeStorageData::SOUND;
        // Dropping the records before the read makes the values come from the files, including
        // those the save left alone.
        Restart();
        RuntimeStorageData::ReadAllData();
        EXPECT_EQ(*RuntimeStorageData::PLAYER, inMemory);
        EXPECT_EQ(*RuntimeStorageData::SOUND, soundInMemory);
    }
}

TEST_F(RuntimeStorageDataTest, AFailedWriteIsReportedWhetherOrNotTheRecordChanged) {
    struct Case {
        const char* name;
        bool changeThePlayer;
    };
    // The unchanged case matters because a save leaves out files that already hold the record; it
    // must not take that path, and report success, when a folder stands there instead.
    for (const Case c : {Case{"changed", true}, Case{"unchanged", false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveSample();
        const std::string path = RuntimeStorageData::_dataPlayer;
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);  // a folder cannot be replaced by a file
        if (c.changeThePlayer) RuntimeStorageData::PLAYER->dollar = 99;
        {
            LogCapture log;
            EXPECT_FALSE(RuntimeStorageData::SaveAllData());
            EXPECT_TRUE(log.Contains(LogKind::Error, "Can't save " + path));
            EXPECT_FALSE(log.Contains("Save all data in game"));
            // The failure is also kept for later asking, not only logged. Stopping here if there
            // is none keeps the next line from reading through an empty result.
            ASSERT_TRUE(RuntimeStorageData::LastSaveFailure());
            EXPECT_NE(RuntimeStorageData::LastSaveFailure()->find(path), std::string::npos);
        }
        // Once the way is clear the same record is written, and read back.
        std::filesystem::remove(path);
        // A failed save must leave the record in memory as it was, so that a later one can still
        // write it.
        const PlayerSerializable inMemory = *RuntimeStorageData::PLAYER;
        ASSERT_TRUE(RuntimeStorageData::SaveAllData());
        Restart();
        RuntimeStorageData::ReadAllData();
        EXPECT_EQ(*RuntimeStorageData::PLAYER, inMemory);
    }
}

TEST_F(RuntimeStorageDataTest, SaveBeforeReadWritesNothing) {
    // The records are null here. That counts as success with nothing to do; writing defaults
    // instead would replace a save that had not been read yet.
    EXPECT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_TRUE(RecordFiles().empty());
}

TEST_F(RuntimeStorageDataTest, OnlyReadAndDeleteLogTheLoadLine) {
    RuntimeStorageData::ReadAllData();
    // Starts after the read, whose own load lines would otherwise be counted.
    LogCapture log;
    ASSERT_TRUE(RuntimeStorageData::SaveAllData());
    EXPECT_EQ(log.Count("Load "), 0);
    (void)RuntimeStorageData::ReadData<SoundSerializable>(DT::SOUND);
    // Deleting logs the load line of its record once, just as a read does, before the file goes.
    RuntimeStorageData::DeleteData(DT::PLAYER);
    EXPECT_EQ(log.Count("Load " + RuntimeStorageData::_dataSound), 1);
    EXPECT_EQ(log.Count("Load " + RuntimeStorageData::_dataPlayer), 1);
}

TEST_F(RuntimeStorageDataTest, DeleteData) {
    SaveSample();
    const SoundSerializable inMemory = *RuntimeStorageData::SOUND;
    const std::string path = RuntimeStorageData::_dataSound;
    {
        LogCapture log;
        // Deleting works on the file alone: it warns with the path, removes the file and reports
        // success.
        RuntimeStorageData::DeleteData(DT::SOUND);
        EXPECT_TRUE(log.Contains(LogKind::Warning, path));
        EXPECT_TRUE(log.Contains(LogKind::Success, "Delete " + path + " success!"));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(*RuntimeStorageData::SOUND, inMemory) << "the record in memory is not touched";
    }
    {
        LogCapture log;
        // The file is gone by now, so a second call ends in an error message and not in a success.
        RuntimeStorageData::DeleteData(DT::SOUND);
        EXPECT_TRUE(log.Contains(LogKind::Error, "Can't delete " + path + " because it's not found!"));
    }
    {
        LogCapture log;
        // This type has no path, which explains the two spaces in the message expected below: the
        // text between them is empty.
        RuntimeStorageData::DeleteData(DT::NULL_);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_TRUE(log.Contains(LogKind::Error, "Can't delete  because it's not found!"));
        // Only the player file can be left, as the sound file was deleted above.
        EXPECT_EQ(RecordFiles().size(), 1u) << "the player file is still there";
    }
    // No record belongs to this type, so the result is a null pointer; a caller that may pass it
    // has to check before use.
    EXPECT_EQ(RuntimeStorageData::ReadData<SoundSerializable>(DT::NULL_), nullptr);
}

TEST_F(RuntimeStorageDataTest, PassphraseChangesTheNamesAndTheKeyAndIsNeverLogged) {
    const std::string other = "SOME#OTHER$PASSPHRASE@123";
    struct Case {
        const char* name;
        bool viaEnvironment;
    };
    for (const Case c : {Case{"setting", false}, Case{"environment", true}}) {
        SCOPED_TRACE(c.name);
        // Held in an optional so that the variable is set in one of the two cases only, and goes
        // away at the end of that turn of the loop.
        std::optional<test::ScopedEnv> env;
        if (c.viaEnvironment)
            env.emplace("DRILL_SAVE_PASSPHRASE", other);
        else
            ASSERT_TRUE(SaveSettings::SetPassphrase(other));
        // Begins before Restart, so that the lines written while the paths are computed are
        // searched for the passphrase as well.
        LogCapture log;
        Restart();
        SaveSample();
        // The file name is the digest of the passphrase directly followed by the record's own
        // name, so another passphrase leads to another file.
        EXPECT_EQ(RuntimeStorageData::_dataSound,
                  (folder_.path() / HashLib::GetHashString(other + "sound.data")).string());
        EXPECT_EQ(test::JsonInside(*ReadBytes(RuntimeStorageData::_dataSound), other),
                  R"({"isSound":true,"isMusic":false,"isVibrate":true})");
        Restart();
        RuntimeStorageData::ReadAllData();
        EXPECT_EQ(RuntimeStorageData::PLAYER->dollar, 1234);
        // Goes through the captured lines of each kind, from the save as well as from the read.
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find(other), std::string::npos) << line.text;
        // Undoes the setting and then removes the record files, so that the next case cannot pass
        // by reading what this one saved.
        SaveSettings::ResetForTests();
        for (const auto& name : folder_.FileNames())
            if (DigitsOnly(name)) std::filesystem::remove(folder_.path() / name);
    }
    Restart();
    // The same name as in the test of the two digest-named files: once the setting and the
    // variable are gone, the default is back.
    EXPECT_EQ(RuntimeStorageData::_dataSound, (folder_.path() / "2522021774129213200176255483213543924420").string());
}

}  // namespace
}  // namespace drill
