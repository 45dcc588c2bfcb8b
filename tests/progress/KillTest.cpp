// Killing the game at random moments around its saves never costs a readable record: after each SIGKILL the
// next start finds both files readable, holding the last record saved or the one being saved, and no
// temporary file is left once it has started.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempDataFolder.h"

namespace drill {
namespace {

constexpr int kKills = 520;

/// One run of the save loop with its stdout on a pipe.
class SaveLoop {
public:
    explicit SaveLoop(const std::filesystem::path& folder) : child_(DRILL_SAVE_LOOP, {folder.string()}) {}

    /// The next line, without its line break; empty at the end.
    std::string Line() { return child_.Line().value_or(""); }
    /// SIGKILL, then waits for the process; true when the kill is what ended it.
    bool Kill() {
        child_.Signal(SIGKILL);
        const int status = child_.Wait();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    test::ChildProcess child_;
};

TEST(KillDuringSaves, EveryStartReadsTheOldOrTheNewRecord) {
    test::TempDataFolder folder;
    std::mt19937 random(20240612);
    int confirmed = 0;  // the last number a save loop reported as saved
    int killedInsideAWrite = 0;
    for (int kill = 0; kill <= kKills; ++kill) {
        SaveLoop loop(folder.path());
        int number = -1, soundBits = -1, temporaries = -1, copies = -1;
        const std::string loaded = loop.Line();
        ASSERT_EQ(std::sscanf(loaded.c_str(), "loaded %d %d %d %d", &number, &soundBits, &temporaries, &copies), 4)
            << "start " << kill << ": " << loaded;
        // The record being saved when the kill came may or may not have made it; nothing else is possible.
        ASSERT_TRUE(number == confirmed || number == confirmed + 1) << "start " << kill << ": " << number;
        // The sound file is written first, so it may be one record ahead of the player file; before the first
        // save both are the defaults (all switches on).
        const bool defaults = number == 0 && soundBits == 7;
        ASSERT_TRUE(defaults || soundBits == (number & 7) || soundBits == ((number + 1) & 7)) << "start " << kill;
        ASSERT_EQ(temporaries, 0) << "start " << kill << ": stale temporary files are removed at start-up";
        ASSERT_EQ(copies, 0) << "start " << kill << ": a file could not be read";
        confirmed = number;
        if (kill == kKills) break;

        // Kill at a random moment: during the first saves, or a few saves in, a little after a save returned.
        const int saves = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < saves; ++i) ASSERT_EQ(loop.Line().rfind("saved ", 0), 0u);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        ASSERT_TRUE(loop.Kill());
        int last = confirmed + saves;
        for (std::string line = loop.Line(); !line.empty(); line = loop.Line())
            ASSERT_EQ(std::sscanf(line.c_str(), "saved %d", &last), 1) << line;
        for (const std::string& name : folder.FileNames())
            if (name.find(".tmp-") != std::string::npos) ++killedInsideAWrite;
        confirmed = last;
    }
    EXPECT_GT(confirmed, kKills) << "the loop saved between the kills";
    EXPECT_GT(killedInsideAWrite, 0) << "some kills came in the middle of writing a file";
    std::printf("%d kills, %d records saved, %d temporary files left by the kills\n", kKills, confirmed,
                killedInsideAWrite);
}

}  // namespace
}  // namespace drill
