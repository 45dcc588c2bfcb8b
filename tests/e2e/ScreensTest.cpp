// The screens as a player sees them, drawn by the window backend's real renderer into SDL's offscreen video
// driver with the software renderer, in a window of the size the game is laid out at (540 x 960) and of a phone's
// (1080 x 1920): the splash, the loading screen, the menu, the drilling scene and every run popup. Each picture is
// saved as a PNG (in screens/ beside the test) and read back; a picture fails when it is nearly blank, when a part
// of it is one flat colour (nothing drawn there), when a key region lacks its colour, or when a label's drawn
// letters leave the label's box, or when a label drawn in the screenshot was missing from the first frame of play
// that showed the screen. A phone-sized frame is drawn whole twice in a row, and ground tiles meet without
// a seam at odd window sizes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Driving.h"
#include "GameSession.h"
#include "drilling/PlayerManager.h"
#include "platform/Engine.h"
#include "platform/backends/sdl/SdlDraw.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetwork.h"
#include "scenes/LoadSceneManager.h"

namespace drill::test {
namespace {

bool Active(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr && o->activeInHierarchy();
}

struct Rgb {
    int r, g, b;
};

/// A window size in real pixels; the frame is laid out at 540 x 960 and scaled to it.
struct WindowSize {
    int w, h;
};
std::string NameOf(WindowSize size) { return std::to_string(size.w) + "x" + std::to_string(size.h); }
void PrintTo(const WindowSize& size, std::ostream* out) { *out << NameOf(size); }

/// A region of the 540 x 960 layout (y down) that must show a colour over part of its area.
struct Expect {
    const char* what;
    SDL_Rect area;
    Rgb color;
    /// Share of the area's pixels within 40 of the colour on every channel. Usually 0.05.
    double share = 0.05;
};

/// Whether a screen may show wide areas of one flat colour (the loading screen's backdrop, the sponsored break).
enum class Flat { No, Allowed };

class ScreenShots {
public:
    explicit ScreenShots(WindowSize size = {540, 960}) : size_(size) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string error;
        opened_ = window_.Open(error, size.w, size.h);
        EXPECT_TRUE(opened_) << error;
        std::filesystem::create_directories(DRILL_SCREENS_DIR);
    }

    /// Draws one frame of `s`, saves it as screens/<name>-<size>.png and checks it.
    void Shoot(GameSession& s, const std::string& name, const std::vector<Expect>& regions, Flat flat = Flat::No) {
        if (!opened_) return;
        SCOPED_TRACE(name + " at " + NameOf(size_));
        Step(s);
        const std::vector<DrawnText> played = window_.drawnTexts();
        const std::string path = std::string(DRILL_SCREENS_DIR) + "/" + name + "-" + NameOf(size_) + ".png";
        std::string error;
        ASSERT_TRUE(window_.WriteScreenshot(path, error)) << error;
        CheckLabels();
        ExpectEveryLabelIn(played);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, size_.w);
        EXPECT_GE(Colours(shot), 40) << "the picture is nearly blank";
        if (flat == Flat::No) ExpectNoFlatCell(shot, path);
        for (const Expect& e : regions)
            EXPECT_GE(Share(shot, Scaled(e.area), e.color), e.share) << e.what << " lacks its colour in " << path;
        SDL_FreeSurface(shot);
    }

    /// One frame of `s` drawn into the window, as a frame of play draws it.
    void Step(GameSession& s) {
        s.engine().SetRenderer(&window_);
        s.Step();
        s.engine().SetRenderer(nullptr);
    }

    [[nodiscard]] bool opened() const { return opened_; }
    SdlWindow& window() { return window_; }

    /// Whether the last picture showed a label with this text.
    [[nodiscard]] bool Showed(const std::string& text) const {
        for (const DrawnText& t : window_.drawnTexts())
            if (t.text == text) return true;
        return false;
    }

private:
    /// Every label drawn in the frame fits its box: its letters' bounds lie inside the box.
    void CheckLabels() {
        int labels = 0;
        for (const DrawnText& t : window_.drawnTexts()) {
            ++labels;
            const bool inside = t.drawn.x >= t.box.x - 1.f && t.drawn.y >= t.box.y - 1.f &&
                                t.drawn.x + t.drawn.w <= t.box.x + t.box.w + 1.f &&
                                t.drawn.y + t.drawn.h <= t.box.y + t.box.h + 1.f;
            EXPECT_TRUE(t.fits && inside) << "\"" << t.text << "\" (" << t.path << ") leaves its box: drawn "
                                          << t.drawn.x << "," << t.drawn.y << " " << t.drawn.w << "x" << t.drawn.h
                                          << " in " << t.box.x << "," << t.box.y << " " << t.box.w << "x" << t.box.h;
        }
        EXPECT_GT(labels, 0) << "no label was drawn: is a font installed?";
    }

    /// The frame of play drew every label that the frame drawn whole (the screenshot) drew, where it drew it: the
    /// window draws it first here, so a label put off to a later frame is missing.
    void ExpectEveryLabelIn(const std::vector<DrawnText>& played) const {
        for (const DrawnText& whole : window_.drawnTexts()) {
            const auto same = [&](const DrawnText& t) {
                return t.path == whole.path && t.text == whole.text && std::fabs(t.drawn.x - whole.drawn.x) < 0.5f &&
                       std::fabs(t.drawn.y - whole.drawn.y) < 0.5f && t.drawn.w > 0.f && t.drawn.h > 0.f;
            };
            EXPECT_TRUE(std::any_of(played.begin(), played.end(), same))
                << "\"" << whole.text << "\" (" << whole.path << ") is missing from the first frame that shows it";
        }
    }

    /// The layout's region in the window's pixels.
    [[nodiscard]] SDL_Rect Scaled(SDL_Rect a) const {
        const double k = static_cast<double>(size_.w) / 540.0;
        const auto at = [k](int v) { return static_cast<int>(std::lround(v * k)); };
        return {at(a.x), at(a.y), at(a.x + a.w) - at(a.x), at(a.y + a.h) - at(a.y)};
    }

    /// No part of the frame (a grid of 4 x 6 cells) is one flat colour: the sky, the ground, the panels and the
    /// dim over them all have texture, a gradient or edges; a cell of one colour is one where nothing was drawn.
    static void ExpectNoFlatCell(const SDL_Surface* s, const std::string& path) {
        constexpr int kColumns = 4, kRows = 6;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const SDL_Rect cell{s->w * column / kColumns, s->h * row / kRows, s->w / kColumns, s->h / kRows};
                std::map<Uint32, int> counts;
                int all = 0;
                for (int y = cell.y; y < cell.y + cell.h; y += 2)
                    for (int x = cell.x; x < cell.x + cell.w; x += 2, ++all) ++counts[Pixel(s, x, y) & 0xFFFFFF];
                int most = 0;
                for (const auto& [colour, n] : counts) most = std::max(most, n);
                EXPECT_LT(most, all * 98 / 100) << "the cell at column " << column << ", row " << row << " of " << path
                                                << " is one flat colour";
            }
    }

    static Uint32 Pixel(const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    }

    /// Distinct colours, at 4 bits a channel.
    static int Colours(const SDL_Surface* s) {
        std::vector<bool> seen(4096, false);
        int n = 0;
        for (int y = 0; y < s->h; y += 2)
            for (int x = 0; x < s->w; x += 2) {
                const Uint32 p = Pixel(s, x, y);
                const std::size_t key = ((p >> 12) & 0xF00) | ((p >> 8) & 0xF0) | ((p >> 4) & 0xF);
                if (!seen[key]) {
                    seen[key] = true;
                    ++n;
                }
            }
        return n;
    }

    static double Share(const SDL_Surface* s, SDL_Rect a, Rgb c) {
        int hits = 0, all = 0;
        for (int y = std::max(0, a.y); y < std::min(s->h, a.y + a.h); ++y)
            for (int x = std::max(0, a.x); x < std::min(s->w, a.x + a.w); ++x) {
                const Uint32 p = Pixel(s, x, y);
                const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                          b = static_cast<int>(p & 0xFF);
                ++all;
                if (std::abs(r - c.r) <= 40 && std::abs(g - c.g) <= 40 && std::abs(b - c.b) <= 40) ++hits;
            }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
    }

    WindowSize size_;
    SdlWindow window_;
    bool opened_ = false;
};

// The palette's key colours.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOrange{255, 176, 32};
constexpr Rgb kGreen{54, 194, 106};
constexpr Rgb kRed{232, 74, 60};
constexpr Rgb kFuel{255, 201, 60};
constexpr Rgb kSky{150, 210, 248};

// Where things stand, in window pixels.
const std::vector<Expect> kHud = {
    {"the wallet", {20, 20, 160, 40}, kWhite, 0.3},
    {"the run's dollars", {360, 20, 160, 40}, kWhite, 0.3},
};
std::vector<Expect> PopupLook(int ribbonY) {
    return {{"the popup's title ribbon", {100, ribbonY - 25, 340, 50}, kRed, 0.2},
            {"the popup's panel", {60, 330, 420, 40}, kWhite, 0.5}};
}
/// A run popup with its video button.
std::vector<Expect> VideoPopupLook() {
    std::vector<Expect> look = PopupLook(215);
    look.push_back({"the video button", {180, 580, 180, 50}, kGreen, 0.3});
    return look;
}

class Screens : public ::testing::TestWithParam<WindowSize> {};

TEST_P(Screens, MenuDrillingSceneAndRunPopups) {
    GameSession s;
    ScreenShots shots(GetParam());
    s.StepSeconds(0.5);
    shots.Shoot(s, "splash", {{"the sky", {0, 700, 540, 200}, kSky, 0.3}, {"the title", {150, 120, 240, 100}, kOrange}});
    ASSERT_TRUE(s.StepUntil([] { return Active("LoadSceneManager/LoadingCanvas"); }, 10.0, "the loading screen"));
    s.StepSeconds(0.3);
    shots.Shoot(s, "loading", {{"the filling bar", {45, 615, 450, 20}, kOrange, 0.02}}, Flat::Allowed);
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0, "the menu"));
    shots.Shoot(s, "main", {{"the wallet", {30, 35, 200, 40}, kWhite, 0.3},
                            {"the play button", {170, 570, 200, 70}, kOrange, 0.5},
                            {"the upgrade cards", {20, 740, 500, 40}, kWhite, 0.3}});

    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    std::vector<Expect> run = kHud;
    run.push_back({"the full fuel gauge", {40, 630, 30, 120}, kFuel, 0.5});
    run.push_back({"the steering handle", {420, 670, 80, 40}, kOrange, 0.5});
    // the pictures a frame at a phone's size lost when they overflowed the cache
    run.push_back({"the ground", {0, 420, 540, 60}, {212, 152, 100}, 0.5});
    run.push_back({"the grass", {0, 378, 540, 14}, {96, 184, 64}, 0.3});
    run.push_back({"the derrick", {200, 150, 140, 200}, {232, 104, 40}, 0.05});
    run.push_back({"the wallet's coin", {25, 22, 40, 40}, {248, 200, 56}, 0.08});
    shots.Shoot(s, "game", run);

    // Held down to the end, the drill overheats.
    s.HoldHandle();
    ASSERT_TRUE(s.StepUntil([&] { s.KeepPulling(); return Active("DrillOverheatedPopup"); }, 30.0, "an overheat"));
    s.ReleaseHandle();
    s.StepSeconds(0.6);  // past the opening animation
    std::vector<Expect> heat = VideoPopupLook();
    heat.push_back({"the countdown ring", {180, 310, 180, 180}, kOrange, 0.05});
    shots.Shoot(s, "overheated", heat);
    EXPECT_TRUE(shots.Showed("Cool the drill")) << "the popup says what its video gives";
    ASSERT_TRUE(s.TapWhenReady("DrillOverheatedPopup/BtnAds", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return AdNetwork::IsShowing(); }, 2.0, "the sponsored break"));
    s.Step(5);
    shots.Shoot(s, "sponsored_break", {{"the close button", {480, 20, 50, 50}, kRed, 0.3}}, Flat::Allowed);
    EXPECT_TRUE(shots.Showed("Sponsored break"));
    EXPECT_FALSE(shots.Showed("Cool the drill")) << "the popup under the opaque break is drawn for nothing";
    ASSERT_TRUE(s.StepUntil([] { return !Active("DrillOverheatedPopup"); }, 10.0, "the drill cooled"));

    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 90.0, "an empty tank"));
    s.StepSeconds(0.6);
    std::vector<Expect> fuel = VideoPopupLook();
    shots.Shoot(s, "out_of_fuel", fuel);
    EXPECT_TRUE(shots.Showed("Refuel 45 %"));

    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/BtnAds", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return Active("OopsPopup"); }, 5.0, "the oops popup"));
    s.StepSeconds(0.6);
    shots.Shoot(s, "oops", PopupLook(305));
    ASSERT_TRUE(s.TapWhenReady("OopsPopup/BtnOk", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return Active("DeadPopup"); }, 5.0, "the dead popup"));
    s.StepSeconds(3.0);  // the decline link shows after 2.55 s
    std::vector<Expect> dead = VideoPopupLook();
    shots.Shoot(s, "dead", dead);
    EXPECT_FALSE(shots.Showed("paid by the depth reached")) << "the run's pill said what the run pays";
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 10.0, "the upgrade layout"));
    std::vector<Expect> upgrades = kHud;
    upgrades.push_back({"the play button", {200, 530, 140, 60}, kOrange, 0.5});
    upgrades.push_back({"the upgrade cards", {20, 830, 500, 30}, kWhite, 0.3});
    shots.Shoot(s, "upgrades", upgrades);

    ASSERT_TRUE(s.TapWhenReady("BtnSetting", 5.0));
    s.StepSeconds(1.0);
    shots.Shoot(s, "settings", {{"the switches", {460, 330, 60, 200}, kOrange, 0.1}});
}

TEST_P(Screens, TheGusherAndTheVictoryPopup) {
    GameSession s;
    ScreenShots shots(GetParam());
    ASSERT_TRUE(s.EnterGame());
    Driver drive(s);
    ASSERT_TRUE(drive.ToTheOil(150.0));
    s.StepSeconds(0.3);
    shots.Shoot(s, "gusher", {{"the oil's amber rim", {0, 0, 540, 960}, {242, 165, 22}, 0.002}});
    ASSERT_TRUE(s.StepUntil([] { return Active("VictoryPopup"); }, 5.0, "the victory popup"));
    s.StepSeconds(0.6);
    std::vector<Expect> victory = VideoPopupLook();
    shots.Shoot(s, "victory", victory);
    EXPECT_FALSE(shots.Showed("level reward")) << "the run's pill said what the run pays";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens, ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) { return "At" + NameOf(size.param); });

/// The frame's pixels as ARGB8888 words; empty when it could not be read.
std::vector<Uint32> Frame(SdlWindow& window, bool complete) {
    std::string error;
    SDL_Surface* shot = window.Capture(complete, error);
    EXPECT_NE(shot, nullptr) << error;
    if (shot == nullptr) return {};
    std::vector<Uint32> pixels;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        pixels.insert(pixels.end(), row, row + shot->w);
    }
    SDL_FreeSurface(shot);
    return pixels;
}

/// Enters the game and drills for `frames` frames, then draws one frame of play into the window.
bool DrillFor(GameSession& s, ScreenShots& shots, int frames) {
    if (!s.EnterGame()) return false;
    Driver drive(s);
    int frame = 0;
    if (!drive.Until([&] { return ++frame > frames; }, 10.0, "the frames of drilling")) return false;
    shots.Step(s);
    return true;
}

TEST(WholeFrames, TheWindowOpensAtTheSizeDrillWindowSizeNames) {
    struct SizeCase {
        const char* asked;
        int w, h;
    };
    for (const SizeCase& c : {SizeCase{"810x1440", 810, 1440}, SizeCase{"not a size", 540, 960}, SizeCase{"0x5", 540, 960}}) {
        SCOPED_TRACE(c.asked);
        GameSession s;  // a frame draws the engine's scenes
        setenv("DRILL_WINDOW_SIZE", c.asked, 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        SdlWindow window;
        std::string error;
        ASSERT_TRUE(window.Open(error)) << error;
        SDL_Surface* shot = window.Capture(true, error);
        ASSERT_NE(shot, nullptr) << error;
        EXPECT_EQ(shot->w, c.w);
        EXPECT_EQ(shot->h, c.h);
        SDL_FreeSurface(shot);
    }
    unsetenv("DRILL_WINDOW_SIZE");
}

TEST(WholeFrames, APhoneSizedFrameIsDrawnWholeTwiceInARow) {
    // Its pictures need more than the cache held once: none of them may be let go while the next frame draws them.
    GameSession s;
    ScreenShots shots({1080, 1920});
    if (!shots.opened()) return;
    ASSERT_TRUE(DrillFor(s, shots, 120));
    const std::vector<Uint32> first = Frame(shots.window(), true);
    EXPECT_EQ(shots.window().missedPictures(), 0);
    const std::vector<Uint32> second = Frame(shots.window(), false);
    EXPECT_EQ(shots.window().missedPictures(), 0) << "the second frame found every picture made";
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(first.size(), 1080u * 1920u);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differ += first[i] != second[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "pixels differ between two frames of the same moment";
}

TEST(WholeFrames, GroundTilesMeetWithoutASeamAtEverySize) {
    // A column of the sky's colour running down through the ground is a gap between two tiles (or at the frame's
    // edge); gems are blue too, but none spans the ground's height.
    for (const WindowSize size : {WindowSize{405, 720}, WindowSize{607, 1079}, WindowSize{810, 1440}}) {
        SCOPED_TRACE(NameOf(size));
        GameSession s;
        ScreenShots shots(size);
        if (!shots.opened()) return;
        ASSERT_TRUE(DrillFor(s, shots, 240));
        const std::vector<Uint32> pixels = Frame(shots.window(), true);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.w) * size.h);
        for (int x = 0; x < size.w; ++x) {
            int skyRows = 0;
            for (int y = 0; y < size.h; ++y) {
                const Uint32 p = pixels[static_cast<std::size_t>(y) * size.w + x];
                const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                          b = static_cast<int>(p & 0xFF);
                if (std::abs(r - kSky.r) <= 30 && std::abs(g - kSky.g) <= 30 && std::abs(b - kSky.b) <= 30) ++skyRows;
            }
            EXPECT_LT(skyRows, size.h / 3) << "a seam at x = " << x;
        }
    }
}

}  // namespace
}  // namespace drill::test
