// The real `drill` program, stopped the ways a desktop stops it: the terminal closed (SIGHUP), the reader of
// its trace gone (SIGPIPE), killed outright (SIGKILL). None of them costs a level won since launch.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "DrillProcess.h"
#include "platform/core/Log.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "support/TempDataFolder.h"

namespace drill::app::test {
namespace {

struct Saved {
    int level = 0;
    int dollars = 0;
};

// The player record a next start of the game finds in the folder.
Saved SavedRecord() {
    Debug::SetEchoToStderr(false);
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    RuntimeStorageData::ReadAllData();
    const Saved saved{RuntimeStorageData::PLAYER->Level, RuntimeStorageData::PLAYER->dollar};
    RuntimeStorageData::PLAYER.reset();
    RuntimeStorageData::SOUND.reset();
    Debug::SetEchoToStderr(true);
    return saved;
}

// The bot playing from a fresh folder, its trace on the pipe.
std::vector<std::string> Bot(const drill::test::TempDataFolder& folder, const char* seconds) {
    return {"--headless", "--autoplay", "--seconds", seconds, "--seed",   "7",
            "--data-dir", folder.path().string(),  "--trace",  "/dev/stdout"};
}

bool Is(const nlohmann::json& e, const char* event) { return e.value("event", "") == event; }
bool IsVictory(const nlohmann::json& e) { return Is(e, "outcome") && e.value("kind", "") == "victory"; }

TEST(Signals, AHangupSavesAndQuitsLikeATerminate) {
    drill::test::TempDataFolder folder;
    DrillProcess game(Bot(folder, "3000"));
    ASSERT_TRUE(game.Until([](const auto& e) { return Is(e, "level") && e.value("level", 0) >= 2; }));
    game.Signal(SIGHUP);
    while (game.Next()) {
    }
    EXPECT_EQ(Ending(game.Wait()), "exit 0");
    const Saved saved = SavedRecord();
    EXPECT_GE(saved.level, 2) << "the level won since launch is kept";
    EXPECT_GT(saved.dollars, 0) << "and its reward";
}

TEST(Signals, ATraceReaderThatGoesAwayFailsTheTraceNotTheGame) {
    drill::test::TempDataFolder folder;
    DrillProcess game(Bot(folder, "600"));
    ASSERT_TRUE(game.Until(IsVictory));
    game.CloseTrace();
    EXPECT_EQ(Ending(game.Wait()), "exit 1") << "the trace's own error path, not SIGPIPE";
    EXPECT_GE(SavedRecord().level, 2);
}

TEST(Signals, AKillAfterAVictoryKeepsTheVictory) {
    drill::test::TempDataFolder folder;
    DrillProcess game(Bot(folder, "600"));
    const auto victory = game.Until(IsVictory);
    ASSERT_TRUE(victory);
    const auto save = game.Until([](const auto& e) { return Is(e, "save"); });
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->value("ok", false));
    // Saved with the payout, seconds after the oil, not only when the game quits.
    EXPECT_LT(save->value("t", 0.0) - victory->value("t", 0.0), 30.0);
    game.Signal(SIGKILL);
    EXPECT_EQ(Ending(game.Wait()), "signal 9 (Killed)");
    const Saved saved = SavedRecord();
    EXPECT_GE(saved.level, 2);
    EXPECT_GT(saved.dollars, 0);
}

}  // namespace
}  // namespace drill::app::test
