// Labels made ahead of the frame that first shows them, drawn by the window backend's real renderer into SDL's
// offscreen video driver at a phone's size, every frame from boot: the scene built behind the loading screen has
// every label of its interface rendered before the screen lifts (its closed popups too), and no frame after leaves a
// label out. What a frame renders for a label it draws is only a changed text (a counter's new number); a popup's
// dim finds its wash made too. The sponsored break, kept ready while hidden, shows in its first frame with nothing
// made in it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/Engine.h"
#include "platform/backends/sdl/SdlDraw.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetwork.h"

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
        if (window_.washRowsMadeInFrame() > 0) washedWhenShown_ += at + std::to_string(window_.washRowsMadeInFrame());
    }
    /// Draws frames until `done` holds, `seconds` of frames at most.
    bool DrawUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            DrawnStep();
        }
        return done();
    }

    /// From the menu to a drilling attempt held until the drill overheats, every frame drawn.
    void PlayUntilOverheat() {
        ASSERT_TRUE(DrawUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0)) << "the menu";
        PointerScript::Tap("BtnPlay");
        DrawnStep();
        ASSERT_TRUE(DrawUntil([] { return StaticVariable::isLoaded && PointerScript::Ready("Control"); }, 30.0))
            << "the drilling scene";
        PointerScript::Press("Control");
        DrawnStep();
        ASSERT_TRUE(DrawUntil(
            [] {
                PointerScript::Drag("Control", {0.f, -400.f});
                return Active("DrillOverheatedPopup");
            },
            30.0))
            << "an overheat";
        PointerScript::Release();
    }

    GameSession s_;
    SdlWindow window_;
    bool opened_ = false;
    int frame_ = 0;
    std::string missing_;        // frames that left a label out, and how many
    std::string madeWhenShown_;  // lines other than numbers rendered by the frame that first drew them
    std::string washedWhenShown_;  // frames that wrote the wash of a dim they drew, and how many rows
};

TEST_F(LabelsAhead, EveryLabelIsMadeBeforeTheFrameThatShowsItOnlyChangedNumbersInIt) {
    // The handle is pressed (its label scaled with it, not rendered anew) and held until the drill overheats:
    // the popup's labels and its dim's wash were made while it was closed.
    PlayUntilOverheat();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 40; ++i) DrawnStep();  // the popup's opening
    ASSERT_TRUE(Active("DrillOverheatedPopup"));
    EXPECT_EQ(missing_, "") << "frames that left a label out";
    EXPECT_EQ(madeWhenShown_, "") << "labels rendered by the frame that first drew them";
    EXPECT_EQ(washedWhenShown_, "") << "the popup's dim made by the frame that first drew it";
}

TEST_F(LabelsAhead, TheSponsoredBreaksFirstFrameFindsItsLabelsAndLooksMade) {
    PlayUntilOverheat();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(DrawUntil([] { return PointerScript::Ready("DrillOverheatedPopup/BtnAds"); }, 5.0));
    // The picture maker keeps its own pace, slower than these frames drawn back to back; a player's seconds of
    // play give it the time.
    window_.WaitForPictures();
    DrawnStep();
    ASSERT_FALSE(AdNetwork::IsShowing());

    // The popup's video button shows the break in the frame its tap arrives in, as in play.
    ASSERT_TRUE(PointerScript::Tap("DrillOverheatedPopup/BtnAds"));
    s_.Step();
    ASSERT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(window_.textsMadeInFrame(), std::vector<std::string>{}) << "labels rendered in the break's first frame";
    EXPECT_EQ(window_.missedArt(), 0) << "looks not ready in the break's first frame (a stand-in or nothing drawn)";
    EXPECT_EQ(window_.missedTexts(), 0);
    std::vector<std::string> drawn;
    for (const DrawnText& label : window_.drawnTexts()) drawn.push_back(label.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Sponsored break", "reward in 3 s", "X"})) << "only the break is drawn";
}

}  // namespace
}  // namespace drill::test
