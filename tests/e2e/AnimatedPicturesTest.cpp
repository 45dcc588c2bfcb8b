// Pictures at sizes that move, drawn by the window backend's real renderer into SDL's offscreen video driver at a
// phone's size: a popup scaling in is drawn from the looks of its resting size (not one made for every size it
// passes through), and a scene built behind the loading screen has its pictures made before the screen lifts.
// Between frames the test waits for the picture maker, so that what a frame finds does not hang on the machine's
// speed; the frame itself never waits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "GameSession.h"
#include "platform/Engine.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"

namespace drill::test {
namespace {

class AnimatedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string error;
        opened_ = window_.Open(error, 1080, 1920);
        if (!opened_) GTEST_SKIP() << "no window: " << error;
    }

    /// One frame drawn as a frame of play draws it, then a wait until the maker has made what it asked for.
    void DrawnStep() {
        s_.engine().SetRenderer(&window_);
        s_.Step();
        s_.engine().SetRenderer(nullptr);
        window_.WaitForPictures();
    }

    GameSession s_;
    SdlWindow window_;
    bool opened_ = false;
};

TEST_F(AnimatedPictures, TheDrillingSceneIsWholeInItsFirstFramesAfterTheLoadingScreen) {
    ASSERT_TRUE(s_.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0, "BtnPlay"));
    ASSERT_TRUE(s_.TapWhenReady("BtnPlay", 20.0));
    ASSERT_TRUE(s_.StepUntil([] { return Active("LoadingCanvas"); }, 5.0, "the loading screen"));
    // Every frame of the loading screen and of the scene after it is drawn; those under the screen draw nothing
    // of the scene, which is built meanwhile.
    int covered = 0;
    for (int frame = 0; frame < 60 * 30 && Active("LoadingCanvas"); ++frame) {
        DrawnStep();
        ++covered;
    }
    ASSERT_FALSE(Active("LoadingCanvas")) << "the loading screen lifts";
    ASSERT_GT(covered, 10);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the loading screen");
        DrawnStep();
        EXPECT_EQ(window_.missedArt(), 0) << "a picture or look of the new scene was not ready: a stand-in or nothing drawn";
    }
}

TEST_F(AnimatedPictures, APopupScalingInIsDrawnFromItsRestingLooks) {
    ASSERT_TRUE(s_.EnterGame());
    s_.HoldHandle();
    // drilled in drawn frames, so that the scene's own pictures are made before the popup comes
    for (int frame = 0; frame < 60 * 30 && !Active("DrillOverheatedPopup"); ++frame) {
        s_.KeepPulling();
        DrawnStep();
    }
    ASSERT_TRUE(Active("DrillOverheatedPopup")) << "the drill overheats";
    s_.ReleaseHandle();
    // The popup grows from a small size over its opening, passing through a new size every frame: after its first
    // frames asked for its resting looks, every frame finds them made and scales them.
    int frames = 0, missedLate = 0;
    std::string late;
    for (; frames < 40; ++frames) {
        DrawnStep();
        if (frames >= 2 && window_.missedArt() > 0) {
            ++missedLate;
            late += " " + std::to_string(frames) + ":" + std::to_string(window_.missedArt());
        }
    }
    EXPECT_EQ(missedLate, 0) << "frames (of the opening) that found a picture or look of the popup not made:" << late;
}

}  // namespace
}  // namespace drill::test
