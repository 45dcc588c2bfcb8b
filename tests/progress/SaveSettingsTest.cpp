// Where the passphrase comes from, and the refusals of unusable ones.
#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include "progress/SaveSettings.h"

namespace drill {
namespace {
using test::ScopedEnv;
using test::TempDataFolder;
using test::WriteBytes;

// Checks the order in which SaveSettings picks its passphrase: an explicit setting first, then the
// environment variable, then the built-in text. A refused value must leave the built-in text in
// force. The choice is held behind static calls and outlives a test, so the fixture clears it
// before and after each one. It also keeps the variable unset; a test that needs a value sets it
// through an inner ScopedEnv, which puts the unset state back at the end of its scope.
class SaveSettingsTest : public testing::Test {
protected:
    void SetUp() override { SaveSettings::ResetForTests(); }
    void TearDown() override { SaveSettings::ResetForTests(); }
    // Built before SetUp runs, so a value from the shell that started the tests cannot reach them;
    // that value returns when the fixture is destroyed.
    ScopedEnv env_{"DRILL_SAVE_PASSPHRASE", std::nullopt};
};

TEST_F(SaveSettingsTest, DefaultIsTheFixedTwentyFiveCharacterText) {
    EXPECT_EQ(SaveSettings::Passphrase(), "DRILL#OIL$DEPTH@STONE!RIG");
    EXPECT_EQ(SaveSettings::Passphrase().size(), 25u);
}

TEST_F(SaveSettingsTest, ExplicitBeatsEnvironmentBeatsDefault) {
    ScopedEnv env("DRILL_SAVE_PASSPHRASE", "FROM#ENVIRONMENT");
    EXPECT_EQ(SaveSettings::Passphrase(), "FROM#ENVIRONMENT");
    ASSERT_TRUE(SaveSettings::SetPassphrase("FROM#SETTING"));
    EXPECT_EQ(SaveSettings::Passphrase(), "FROM#SETTING");
    // Only the explicit value is dropped here. The inner ScopedEnv is still alive, so the
    // environment must win again.
    SaveSettings::ResetForTests();
    EXPECT_EQ(SaveSettings::Passphrase(), "FROM#ENVIRONMENT");
}

TEST_F(SaveSettingsTest, UnusableEnvironmentValueFallsBackToTheDefault) {
    ScopedEnv env("DRILL_SAVE_PASSPHRASE", "tab\tinside");
    EXPECT_EQ(SaveSettings::Passphrase(), "DRILL#OIL$DEPTH@STONE!RIG");
}

TEST_F(SaveSettingsTest, UnusablePassphrasesAreRefusedAndChangeNothing) {
    for (const std::string& bad :
         {std::string(), std::string("line\nbreak"), std::string("caf\xc3\xa9"), std::string(257, 'A')}) {
        // No reset between rounds: the four bad values (empty, a control character, bytes beyond
        // ASCII, 257 characters) are each refused on top of the same state.
        const auto status = SaveSettings::SetPassphrase(bad);
        EXPECT_FALSE(status.ok);
        EXPECT_FALSE(status.message.empty());
        EXPECT_EQ(SaveSettings::Passphrase(), "DRILL#OIL$DEPTH@STONE!RIG");
    }
}

TEST_F(SaveSettingsTest, PassphraseFile) {
    TempDataFolder temp;
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: no file at all
        bool ok;
        const char* messagePart;
        // Null when the load must fail, in which case the default text is expected to stay in
        // force.
        const char* passphrase;
    };
    // Only a trailing break is dropped: a lone "\n" therefore counts as empty, while "A\nB" keeps
    // its inner break and is refused as not printable.
    const Case cases[] = {
        {"plain", "FILE#PASS", true, "", "FILE#PASS"},
        {"trailing line break dropped", "FILE#PASS\n", true, "", "FILE#PASS"},
        {"trailing CR LF dropped", "FILE#PASS\r\n", true, "", "FILE#PASS"},
        {"missing", std::nullopt, false, "not found", nullptr},
        {"empty", "", false, "empty", nullptr},
        {"only a line break", "\n", false, "empty", nullptr},
        {"two lines", "A\nB", false, "printable", nullptr},
        {"too large", std::string(5000, 'A'), false, "too large", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the passphrase accepted in an earlier round would still be set when a
        // failing case expects the default.
        SaveSettings::ResetForTests();
        const auto file = temp.path() / "pass";
        // Clears the previous round's file so that "missing" really finds none; removing an absent
        // file, as in the first round, is no error.
        std::filesystem::remove(file);
        if (c.content) WriteBytes(file, *c.content);
        const auto status = SaveSettings::LoadPassphraseFile(file);
        EXPECT_EQ(status.ok, c.ok);
        if (!c.ok) {
            EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << status.message;
            EXPECT_NE(status.message.find(file.string()), std::string::npos) << "names the file: " << status.message;
        }
        EXPECT_EQ(SaveSettings::Passphrase(), c.passphrase ? c.passphrase : "DRILL#OIL$DEPTH@STONE!RIG");
    }
}

}  // namespace
}  // namespace drill
