// Script files through the whole program: the README's example exactly as printed, and times it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameRunSession.h"

namespace drill::app::test {
namespace {

/// The script example of the README: the first code block after the "### Script files" heading.
std::string ReadmeScript() {
    std::ifstream in(std::string(DRILL_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto section = readme.find("### Script files");
    // Only a bare fence matches here: a language tag after the backticks would make the search run
    // on to a later fence, such as that block's closing one.
    const auto open = readme.find("```\n", section);
    const auto close = readme.find("```", open + 4);
    // Checking this late is sound: a search from npos finds nothing, so a missing heading leaves
    // open at npos too, and open + 4 merely wraps to 3 in a result that is dropped.
    if (section == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    return readme.substr(open + 4, close - open - 4);
}

std::string WriteScript(const GameRunSession& run, const std::string& text) {
    const std::string path = (run.folder.path() / "steps.txt").string();
    // The temporary stream closes at the end of this statement, so the steps are on disk before
    // Run reads them.
    std::ofstream(path) << text;
    return path;
}

TEST(Script, TheReadmesExampleDrillsOverheatsAndTakesTheDeclinePath) {
    const std::string script = ReadmeScript();
    // An empty result from ReadmeScript, or a README whose example has changed, stops the test
    // here with the text printed.
    ASSERT_NE(script.find("await   DrillOverheatedPopup"), std::string::npos) << script;
    GameRunSession run;
    run.options.scriptFile = WriteScript(run, script);
    ASSERT_EQ(run.Run(), 0) << "the script runs to its quit step";

    const auto outcomes = run.Events("outcome");
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.front().value("kind", ""), "overheat") << "the pulled handle overheats the drill";
    EXPECT_GT(outcomes.front().value("depth", 0.0), 0.0) << "after drilling";
    std::vector<std::string> popups;
    for (const auto& e : run.events)
        if (e.value("event", "") == "popup_open") popups.push_back(e.value("type", ""));
    // Comparing whole lists pins the order and the number of popups, so an extra one fails too.
    EXPECT_EQ(popups, (std::vector<std::string>{"OVER_LOAD_POPUP", "DEAD_POPUP"}))
        << "declining the overheat popup ends the attempt";
    EXPECT_NEAR(run.LastTime("save"), 60.0, 0.05) << "the quit step at 60 s";
}

TEST(Script, AStepAfterAWaitCountsFromWhenTheWaitEnded) {
    GameRunSession run;
    // With the menu up at 5.3 s, say, the quit is due at 6.3 s; counted from the await's written
    // time of 0 it would be overdue already and run at once.
    run.options.scriptFile = WriteScript(run, "0 await BtnPlay\n+1 quit\n");
    ASSERT_EQ(run.Run(), 0);
    const double menu = run.Events("scene").at(1).value("t", 0.0);  // the menu, with its play button
    EXPECT_GT(run.LastTime("save"), menu + 0.9) << "not at once: one second after the await ran";
    EXPECT_LT(run.LastTime("save"), menu + 1.2);
}

TEST(Script, AVideoClosedEarlyIsTracedAsClosedNotRewarded) {
    GameRunSession run;
    run.EditSave([](PlayerSerializable& player) { player.Level = 20; });  // oil beyond the tank: it overheats first
    run.options.scriptFile = WriteScript(run, R"(1 tap BtnPlay
0 await Control
+1 press Control
+0 drag Control 0 -400
0 await DrillOverheatedPopup
+0 release
+0 tap DrillOverheatedPopup/BtnAds
+0 tap SponsoredBreak/Panel/BtnClose
+3 quit
)");
    ASSERT_EQ(run.Run(), 0);
    const auto ads = run.Events("ad");
    // Fatal on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].value("result", ""), "close") << "the close button gives nothing, and the trace says so";
    EXPECT_EQ(run.Events("outcome").size(), 1u) << "the overheat, and no continuation: the popup still counts down";
}

TEST(Script, TimesThatAreNotFiniteAreAUsageError) {
    // Both absolute and relative times are tried, and -1 is refused although it is finite.
    for (const char* line : {"nan tap BtnPlay\n", "inf quit\n", "+inf quit\n", "+nan quit\n", "-1 quit\n"}) {
        SCOPED_TRACE(line);
        GameRunSession run;
        // The valid first step leaves the second line as the only cause for exit code 2.
        run.options.scriptFile = WriteScript(run, std::string("1 tap BtnPlay\n") + line);
        EXPECT_EQ(run.Run(), 2);
    }
}

}  // namespace
}  // namespace drill::app::test
