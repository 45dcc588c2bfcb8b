// The real `drill` program handing a window run over to `drill-window` beside it, and going on headless when
// that program is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DrillProcess.h"
#include "support/ChildProcess.h"
#include "support/TempDataFolder.h"

namespace drill::app::test {
namespace {

// A window without a display: SDL's dummy video driver and software renderer, and no sound device.
void UseDummyWindow() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(WindowHandOff, AWindowRunBecomesTheWindowProgram) {
    UseDummyWindow();
    drill::test::TempDataFolder folder;
    const std::filesystem::path shot = folder.path() / "frame.png";
    // Only a window draws a screenshot: a headless run, or one fallen back to headless, saves none.
    drill::test::ChildProcess game(DRILL_EXECUTABLE,
                                   {"--frames", "5", "--data-dir", folder.path().string(), "--screenshot", shot.string()},
                                   true);
    EXPECT_EQ(Ending(game.Wait()), "exit 0");
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the window program drew the frame";
}

TEST(WindowHandOff, WithoutTheWindowProgramTheRunGoesOnHeadless) {
    UseDummyWindow();
    drill::test::TempDataFolder folder;
    // `drill` alone in a folder of its own: nothing to hand the window run over to.
    const std::filesystem::path alone = folder.path() / "alone";
    std::filesystem::create_directory(alone);
    std::filesystem::copy_file(DRILL_EXECUTABLE, alone / "drill");
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    drill::test::ChildProcess game((alone / "drill").string(),
                                   {"--frames", "5", "--data-dir", data.string(), "--trace", "/dev/stdout"}, true);
    std::vector<std::string> scenes;
    for (auto line = game.Line(); line; line = game.Line()) {
        const auto e = nlohmann::json::parse(*line, nullptr, false);
        if (e.value("event", "") == "scene") scenes.push_back(e.value("name", ""));
    }
    EXPECT_EQ(Ending(game.Wait()), "exit 0");
    EXPECT_EQ(scenes, std::vector<std::string>{"INIT"}) << "the game ran its frames headless";
}

}  // namespace
}  // namespace drill::app::test
