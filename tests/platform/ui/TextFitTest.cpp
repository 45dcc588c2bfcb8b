// Labels fit their boxes: shrink first, then wrap, with a monospaced stand-in for a font; sizes tried on an
// estimate are checked by the real measure only where chosen.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(TextFit, SizesAreTriedOnTheEstimateAndOnlyTheChosenOneIsMeasured) {
    // The font's real widths run 10 % wider than the estimate scaled from one size, as hinting at small sizes may.
    std::vector<int> measured;
    const MeasureText real = [&measured](std::string_view text, int px) {
        measured.push_back(px);
        const Vec2 m = Mono(text, px);
        return Vec2{m.x * 1.1f, m.y};
    };
    struct CheckedCase {
        const char* text;
        Vec2 box;
        int pixelSize;
        std::vector<std::string> lines;
    };
    const std::vector<CheckedCase> cases = {
        // the estimate's own choice fits: one size measured
        {"PLAY", {200.f, 60.f}, 48, {"PLAY"}},
        // the estimate chooses 40 px, which is too wide for real: 36 px fits
        {"WATCH VIDEO", {220.f, 60.f}, 36, {"WATCH VIDEO"}},
        // wrapped once the single line is too wide at the wrap floor
        {"The video could not be shown.", {300.f, 120.f}, 36, {"The video could", "not be shown."}},
    };
    for (const CheckedCase& c : cases) {
        SCOPED_TRACE(c.text);
        measured.clear();
        const TextLayout layout =
            FitTextChecked(c.text, c.box, {.largest = 48, .wrapBelow = 0.75f, .smallest = 9}, Mono, real);
        EXPECT_TRUE(layout.fits);
        EXPECT_EQ(layout.pixelSize, c.pixelSize);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_LE(layout.size.x, c.box.x) << "it fits by the real measure";
        ASSERT_FALSE(measured.empty());
        for (const int px : measured) EXPECT_LE(px, measured.front()) << "only the sizes chosen, going down";
        std::vector<int> sizes = measured;
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        EXPECT_LE(sizes.size(), 2u) << "not every size from the largest down";
        EXPECT_EQ(sizes.back(), c.pixelSize);
    }
    measured.clear();
    const TextLayout tooSmall =
        FitTextChecked("NO, THANKS", {20.f, 10.f}, {.largest = 30, .wrapBelow = 0.75f, .smallest = 9}, Mono, real);
    EXPECT_FALSE(tooSmall.fits);
    EXPECT_EQ(tooSmall.pixelSize, 9);
}

}  // namespace
}  // namespace drill
