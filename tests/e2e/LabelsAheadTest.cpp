// Labels made ahead of the frame that first shows them, drawn by the window backend's real renderer into SDL's
// offscreen video driver at a phone's size, every frame from boot: the scene built behind the loading screen has
// every label of its interface rendered before the screen lifts (its closed popups too), and no frame after leaves a
// label out. What a frame renders for a label it draws is only a changed text (a counter's new number).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include "GameSession.h"
#include "platform/Engine.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"

namespace drill::test {
namespace {

bool HasDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

class LabelsAhead : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string error;
        opened_ = window_.Open(error, 1080, 1920);
        if (!opened_) GTEST_SKIP() << "no window: " << error;
        s_.engine().SetRenderer(&window_);
    }
    void TearDown() override { s_.engine().SetRenderer(nullptr); }

    /// One frame drawn as a frame of play draws it; what it left out or rendered for its labels is noted.
    void DrawnStep() {
        s_.Step();
        ++frame_;
        const std::string at = " " + std::to_string(frame_) + ":";
        if (window_.missedTexts() > 0) missing_ += at + std::to_string(window_.missedTexts());
        // The first frame of all has nothing before it to make its labels in.
        if (frame_ > 1)
            for (const std::string& line : window_.textsMadeInFrame())
                if (!HasDigit(line)) madeWhenShown_ += at + "\"" + line + "\"";
    }
    /// Draws frames until `done` holds, `seconds` of frames at most.
    bool DrawUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            DrawnStep();
        }
        return done();
    }

    GameSession s_;
    SdlWindow window_;
    bool opened_ = false;
    int frame_ = 0;
    std::string missing_;        // frames that left a label out, and how many
    std::string madeWhenShown_;  // lines other than numbers rendered by the frame that first drew them
};

TEST_F(LabelsAhead, EveryLabelIsMadeBeforeTheFrameThatShowsItOnlyChangedNumbersInIt) {
    ASSERT_TRUE(DrawUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0)) << "the menu";
    PointerScript::Tap("BtnPlay");
    DrawnStep();
    ASSERT_TRUE(DrawUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 30.0))
        << "the drilling scene";
    // The handle is pressed (its label scaled with it, not rendered anew) and held until the drill overheats:
    // the popup's labels were made while it was closed.
    PointerScript::Press("Control");
    DrawnStep();
    ASSERT_TRUE(DrawUntil([] { PointerScript::Drag("Control", {0.f, -400.f}); return Active("DrillOverheatedPopup"); },
                          30.0))
        << "an overheat";
    PointerScript::Release();
    for (int i = 0; i < 40; ++i) DrawnStep();  // the popup's opening
    ASSERT_TRUE(Active("DrillOverheatedPopup"));
    EXPECT_EQ(missing_, "") << "frames that left a label out";
    EXPECT_EQ(madeWhenShown_, "") << "labels rendered by the frame that first drew them";
}

}  // namespace
}  // namespace drill::test
