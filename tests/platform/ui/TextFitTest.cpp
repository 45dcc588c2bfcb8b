// Labels fit their boxes: shrink first, then wrap, with a monospaced stand-in for a font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextFit.h"

namespace drill {
namespace {

// Every letter is half the letter size wide; a line is 1.2 letter sizes tall.
Vec2 Mono(std::string_view text, int px) {
    return {0.5f * static_cast<float>(px) * static_cast<float>(text.size()), 1.2f * static_cast<float>(px)};
}

struct Case {
    const char* text;
    Vec2 box;
    int largest;
    int pixelSize;
    std::vector<std::string> lines;
};

TEST(TextFit, ShrinksThenWraps) {
    const std::vector<Case> cases = {
        // fits at the largest size
        {"PLAY", {200.f, 60.f}, 40, 40, {"PLAY"}},
        // one line, shrunk: 11 letters in 220 px need 40 px letters or less
        {"WATCH VIDEO", {220.f, 60.f}, 48, 40, {"WATCH VIDEO"}},
        // too long for one line above the wrap floor (36): wrapped at the floor
        {"The video could not be shown.", {300.f, 120.f}, 48, 36, {"The video could", "not be shown."}},
        // a hint over the scene, wrapped in two lines
        {"Watch a video for fuel!", {200.f, 150.f}, 40, 30, {"Watch a video", "for fuel!"}},
        // a word longer than the box is its own line and shrinks until it fits
        {"OVERHEATED", {100.f, 100.f}, 40, 20, {"OVERHEATED"}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = FitText(c.text, c.box, {.largest = c.largest, .wrapBelow = 0.75f, .smallest = 9}, Mono);
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(layout.fits);
        EXPECT_EQ(layout.pixelSize, c.pixelSize);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_LE(layout.size.x, c.box.x);
        EXPECT_LE(layout.size.y, c.box.y);
    }
}

TEST(TextFit, ReportsWhatCannotFit) {
    const TextLayout layout = FitText("NO, THANKS", {20.f, 10.f}, {.largest = 30, .wrapBelow = 0.75f, .smallest = 9}, Mono);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.pixelSize, 9);
}

}  // namespace
}  // namespace drill
