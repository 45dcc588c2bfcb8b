// The window's pictures: interface looks painted once (PanelArt), SVG pictures rasterised to fill their box in
// the formats the software renderer copies fastest (SvgArt) and kept while a frame draws them, uploaded a few a
// frame, and the maker thread that makes both, which drops what no frame asks for any more (RasterQueue).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <future>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/PanelArt.h"
#include "platform/backends/sdl/RasterQueue.h"
#include "platform/backends/sdl/RingShape.h"
#include "platform/backends/sdl/SvgArt.h"

namespace drill {
namespace {

// Checks drawing code at two levels. The plain tests call a painter directly and read single
// pixels of the surface it returns through At, or measure the vertices it appends. The fixture's
// tests play frames by hand: BeginFrame, then Get for each picture, then Settle, which waits for
// the maker thread and passes its surfaces on, so that the next BeginFrame can show them. Passing
// true to BeginFrame has Get return a finished texture at once; with false, a size not yet made is
// put off and deferred() says so.
struct Pixel {
    int r, g, b, a;
};

// Needs a surface of 32 bits a pixel with red, green and blue in the low three bytes, and x and y
// inside it. The pitch counts bytes, so the row is found on a byte pointer before the cast to
// whole pixels. In a format without alpha the top byte is unused and a means nothing.
Pixel At(const SDL_Surface* s, int x, int y) {
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

// Fields not set here keep PanelLook's defaults; the tests switch on edge, shadow, pressed or top
// themselves.
PanelLook Look(int w, int h, float radius) {
    PanelLook look;
    look.w = w;
    look.h = h;
    look.radius = radius;
    look.color = {200, 100, 50, 255};
    return look;
}

struct PanelCase {
    const char* what;
    PanelLook look;
    int x, y;  // in the box
    Pixel expected;
    int tolerance;  // on every channel
};

TEST(PaintPanel, EachLookIsPaintedWhereItsPartsAre) {
    PanelLook raised = Look(100, 60, 10.f);
    raised.edge = 8.f;
    PanelLook pressed = raised;
    pressed.pressed = true;
    PanelLook gauge = Look(20, 100, 4.f);
    // Rows above 40 of the 100 stay clear, hence the samples at row 20 (empty) and row 70
    // (filled).
    gauge.top = 40;
    // The darker colours are shares of the body's 200, 100, 50: the edge is 82% (164, 82, 41), a
    // pressed face 92% (184, 92, 46). With an edge of 8 on a height of 60, row 57 lies in the
    // edge, and pressing moves the face down so far that row 2 is clear.
    const PanelCase cases[] = {
        {"the body", Look(100, 60, 10.f), 50, 30, {200, 100, 50, 255}, 0},
        {"outside a rounded corner", Look(100, 60, 10.f), 0, 0, {0, 0, 0, 0}, 0},
        {"the middle of a side", Look(100, 60, 10.f), 0, 30, {200, 100, 50, 255}, 1},
        {"a raised button's darker edge", raised, 50, 57, {164, 82, 41, 255}, 1},
        {"a raised button's face above it", raised, 50, 30, {200, 100, 50, 255}, 0},
        {"a pressed button's face, sunk by the edge", pressed, 50, 30, {184, 92, 46, 255}, 1},
        {"above a pressed button's face", pressed, 50, 2, {0, 0, 0, 0}, 0},
        {"a gauge's empty part", gauge, 10, 20, {0, 0, 0, 0}, 0},
        {"a gauge's filled part", gauge, 10, 70, {200, 100, 50, 255}, 0},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = PaintPanel(c.look);
        ASSERT_NE(s, nullptr);
        // These looks cast no shadow, so a place in the box is used unshifted as a place on the
        // surface.
        ASSERT_EQ(PanelBox(c.look).w, s->w);
        const Pixel p = At(s, c.x, c.y);
        EXPECT_NEAR(p.a, c.expected.a, c.tolerance);
        // The colour under a clear pixel does not show, so its alpha alone is compared.
        if (c.expected.a > 0) {
            EXPECT_NEAR(p.r, c.expected.r, c.tolerance);
            EXPECT_NEAR(p.g, c.expected.g, c.tolerance);
            EXPECT_NEAR(p.b, c.expected.b, c.tolerance);
        }
        SDL_FreeSurface(s);
    }
}

TEST(PaintPanel, EveryPixelIsCoveredAsFarAsItLiesInsideTheRoundedBox) {
    // The middle of each row is painted without measuring each pixel: no pixel there, at the corners or along the
    // edges may come out other than its share of the rounded box (a distance to the outline, a pixel wide).
    struct Case {
        const char* what;
        int w, h;
        float radius;
    };
    const Case cases[] = {
        {"square corners", 40, 24, 0.f},
        {"a corner smaller than a pixel", 40, 24, 0.3f},
        {"rounded corners", 61, 37, 9.75f},
        {"a pill, its ends round", 80, 30, 15.f},
        {"a disc", 33, 33, 16.5f},
        {"one row", 50, 1, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = PaintPanel(Look(c.w, c.h, c.radius));
        ASSERT_NE(s, nullptr);
        int wrong = 0;
        const auto w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        // A radius cannot exceed half the shorter side. The disc sits exactly at that limit: 33 /
        // 2 = 16.5.
        const float r = std::min(c.radius, std::min(w, h) / 2.f);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // How far the pixel's centre lies beyond the straight part of the side, measured
                // from the box's middle; negative means within it. The + 0.5f moves from the
                // pixel's corner to its centre.
                const float qx = std::fabs(static_cast<float>(x) + 0.5f - w / 2.f) - (w / 2.f - r);
                const float qy = std::fabs(static_cast<float>(y) + 0.5f - h / 2.f) - (h / 2.f - r);
                // Signed distance to the outline, negative inside. In the disc, pixel (5, 4) has
                // qx = 11 and qy = 12, so d = 16.28 - 16.5 = -0.22. In the box with square
                // corners, pixel (0, 12) has qx = -0.5 and qy = -11.5, so the second term alone
                // gives d = -0.5.
                const float d = std::sqrt(std::pow(std::max(qx, 0.f), 2.f) + std::pow(std::max(qy, 0.f), 2.f)) +
                                std::min(std::max(qx, qy), 0.f) - r;
                // Cover falls from full to none between d = -0.5 and d = 0.5. The disc's d of
                // -0.22 gives 0.72 of 255, so 184; the square box's -0.5 gives 255, so a straight
                // side on whole pixels is not softened.
                const int expected = static_cast<int>(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * 255.f));
                // One step of alpha is allowed for rounding. Wrong pixels are counted, so a bad
                // shape gives one failure and not thousands.
                if (std::abs(At(s, x, y).a - expected) > 1) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels whose cover is not their share of the box";
        SDL_FreeSurface(s);
    }
}

TEST(PaintPanel, AShadowFallsBelowTheBoxTranslucentAndALookTooLargeIsNotMade) {
    PanelLook look = Look(100, 60, 10.f);
    look.shadow = true;
    look.unit = 1.f;
    const SDL_Rect box = PanelBox(look);
    // The shadow spreads past the look's left side, so the surface begins at a negative x and a
    // column of the look must be shifted by -box.x to be found on it.
    EXPECT_LT(box.x, 0);
    EXPECT_GT(box.h, look.h);
    SDL_Surface* s = PaintPanel(look);
    ASSERT_NE(s, nullptr);
    // Row 66, while the body's last row is 59.
    const Pixel below = At(s, -box.x + 50, look.h + 6);  // under the box's middle
    EXPECT_EQ(below.r + below.g + below.b, 0) << "a shadow is black";
    EXPECT_GT(below.a, 0);
    EXPECT_LT(below.a, 100) << "and soft";
    EXPECT_EQ(At(s, -box.x + 50, 30).a, 255) << "the body lies over its shadow";
    SDL_FreeSurface(s);
    EXPECT_EQ(PaintPanel(Look(100000, 10, 0.f)), nullptr);
}

TEST(RasterQueue, APictureNoFrameAsksForAnyMoreIsDroppedUnmade) {
    RasterQueue queue;
    std::promise<void> release;
    // A shared future can be copied along with the lambda that holds it; a plain one can only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    bool secondMade = false, thirdMade = false;
    // the first holds the worker, so that the others wait in the queue
    queue.Push(1, [released] {
        released.wait();
        return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    });
    // The flag is written on the worker's thread, so it is read only after WaitIdle.
    queue.Push(2, [&secondMade] {
        secondMade = true;
        return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    });
    queue.Push(3, [&thirdMade] {
        thirdMade = true;
        return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    });
    // Pictures 2 and 3 both outlive this call, having been pushed since the last frame began. The
    // frame it opens is the one in which only 3 is asked for.
    queue.BeginFrame();
    queue.Ask(3);      // still wanted in this frame
    queue.BeginFrame();  // 2 was not asked for in the last frame
    // Released only after the second BeginFrame: were the worker free earlier, it could have made
    // 2 before it was dropped.
    release.set_value();
    queue.WaitIdle();
    bool dropped = false, made = false;
    // A dropped picture is still reported, with a null surface. Finished surfaces belong to
    // whoever takes them, and SDL_FreeSurface accepts null.
    for (const RasterQueue::Done& d : queue.TakeDone()) {
        if (d.id == 2) dropped = d.surface == nullptr;
        if (d.id == 3) made = d.surface != nullptr;
        SDL_FreeSurface(d.surface);
    }
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(secondMade);
    EXPECT_TRUE(made);
    EXPECT_TRUE(thirdMade);
}

/// A software renderer on SDL's dummy video driver, and a folder of pictures.
class SvgArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A skip here leaves out the test's body but still runs TearDown, which is why the window
        // and renderer are checked for null there.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window_ = SDL_CreateWindow("pictures", 0, 0, 64, 64, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("drill-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // a tile whose own proportions differ from the box it fills, as the ground layers' do
        std::ofstream(folder_ / "tile.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 203" )"
                                            << R"(width="200" height="203"><rect x="0" y="0" width="200" )"
                                            << R"(height="203" fill="#884422"/></svg>)";
        std::ofstream(folder_ / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                           << R"(<circle cx="5" cy="5" r="4" fill="#ffffff"/></svg>)";
        // Comes last, since it needs the renderer and the folder.
        art_.emplace(renderer_, folder_.string(), maker_);
    }
    void TearDown() override {
        // The pictures' textures belong to the renderer, so they must go before it does.
        art_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
        std::filesystem::remove_all(folder_);
    }
    /// Lets the maker finish and hands what it made to the pictures, as a frame's start does.
    void Settle() {
        // Waiting first leaves nothing in the queue that the maker's BeginFrame could drop as no
        // longer asked for.
        maker_.WaitIdle();
        maker_.BeginFrame();
        // Take returns false for a surface it does not accept; that one stays the caller's to
        // free.
        for (const RasterQueue::Done& d : maker_.TakeDone())
            if (!art_->Take(d)) SDL_FreeSurface(d.surface);
    }
    static SDL_Point Size(SDL_Texture* t) {
        SDL_Point p{0, 0};
        SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
        return p;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path folder_;
    RasterQueue maker_;
    // Optional because the renderer it is built on does not exist before SetUp.
    std::optional<SvgArt> art_;
};

TEST_F(SvgArtTest, APictureFillsItsBoxToTheLastPixelAndAnOpaqueOneIsInTheWindowsFormat) {
    art_->BeginFrame(true);
    // Kept to its own proportions, 200 by 203, the tile would be about 241 wide in a box 245 high
    // and leave clear strips, so it could not count as opaque.
    const SvgArt::Picture tile = art_->Get("tile", 245, 245);
    ASSERT_NE(tile.texture, nullptr);
    EXPECT_EQ(Size(tile.texture).x, 245);
    EXPECT_EQ(Size(tile.texture).y, 245);
    EXPECT_TRUE(tile.opaque) << "stretched to its box, the tile covers it";
    Uint32 format = 0;
    SDL_QueryTexture(tile.texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(SDL_BYTESPERPIXEL(format), 4u);
    EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(format)) << SDL_GetPixelFormatName(format);

    const SvgArt::Picture dot = art_->Get("dot", 20, 20);
    ASSERT_NE(dot.texture, nullptr);
    // The circle leaves the box's corners clear, so this picture has to keep its alpha.
    EXPECT_FALSE(dot.opaque);
    SDL_QueryTexture(dot.texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, Uint32{SDL_PIXELFORMAT_ARGB8888});
}

TEST_F(SvgArtTest, ALargePictureInAColourGetsATextureOfThatColourASmallOneIsModulated) {
    art_->BeginFrame(true);
    const SvgArt::Picture plain = art_->Get("tile", 200, 200);
    // 200 by 200 is large enough for a texture with the colour already in it. The 16 by 16 dot
    // below is not: tinted is false and the colour is left to be applied when drawing.
    const SvgArt::Picture red = art_->Get("tile", 200, 200, 0xFF0000);
    ASSERT_NE(red.texture, nullptr);
    EXPECT_TRUE(red.tinted);
    EXPECT_NE(red.texture, plain.texture);
    EXPECT_EQ(art_->Get("tile", 200, 200, 0xFF0000).texture, red.texture) << "made once";
    EXPECT_FALSE(art_->Get("dot", 16, 16, 0xFF0000).tinted);
}

TEST_F(SvgArtTest, ANewSizeIsMadeOnTheMakerWhileTheNearestSizeMadeStandsIn) {
    art_->BeginFrame(false);
    EXPECT_EQ(art_->Get("tile", 100, 100).texture, nullptr) << "nothing made yet";
    EXPECT_TRUE(art_->deferred());
    Settle();
    art_->BeginFrame(false);
    const SvgArt::Picture made = art_->Get("tile", 100, 100);
    ASSERT_NE(made.texture, nullptr);
    EXPECT_FALSE(art_->deferred());
    // No 120 exists yet, so the texture made for 100 is handed out and the right size is put off.
    const SvgArt::Picture standIn = art_->Get("tile", 120, 120);
    EXPECT_TRUE(art_->deferred());
    EXPECT_EQ(standIn.texture, made.texture);
    Settle();
    art_->BeginFrame(false);
    const SvgArt::Picture bigger = art_->Get("tile", 120, 120);
    ASSERT_NE(bigger.texture, nullptr);
    EXPECT_EQ(Size(bigger.texture).x, 120);
}

TEST_F(SvgArtTest, AFrameThatNeedsMoreThanTheLeastCacheKeepsEveryPictureItDrew) {
    // five pictures of a megapixel each: more than the cache's 4-megapixel floor, as a phone-sized frame needs
    art_->BeginFrame(true);
    // Different heights make five separate pictures, 1024 x 5010 = 5,130,240 pixels in all.
    for (int i = 0; i < 5; ++i) ASSERT_NE(art_->Get("tile", 1024, 1000 + i).texture, nullptr);
    EXPECT_GT(art_->keptPixels(), art_->pixelBudget());
    art_->BeginFrame(false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(art_->Get("tile", 1024, 1000 + i).texture, nullptr);
        EXPECT_FALSE(art_->deferred()) << "picture " << i << " was let go";
    }
    EXPECT_EQ(art_->missed(), 0);
}

TEST_F(SvgArtTest, AFullCacheLetsGoOfThePicturesNotDrawnLatelyFirst) {
    const auto frame = [this](std::initializer_list<int> heights) {
        art_->BeginFrame(true);
        for (const int h : heights) ASSERT_NE(art_->Get("tile", 1024, h).texture, nullptr);
    };
    frame({1001, 1002});
    // The four pictures now come to 1024 x 4010 = 4,106,240 pixels.
    frame({1003, 1004});
    frame({1002});        // drawn again: the latest drawn of the first frame's
    // A fifth makes 5,135,360. By last drawing the order is 1001, then 1003 and 1004, then 1002,
    // so 1001 goes first.
    frame({1005});        // past the budget: room is made
    // Has to be false: with true, Get would make a lost picture again on the spot and each would
    // look kept.
    art_->BeginFrame(false);
    const auto kept = [this](int h) {
        art_->Get("tile", 1024, h);
        return !art_->deferred();
    };
    EXPECT_FALSE(kept(1001)) << "drawn least lately";
    EXPECT_TRUE(kept(1002));
    EXPECT_TRUE(kept(1003));
    EXPECT_TRUE(kept(1005));
    // The total may pass the budget by as much as the picture just made.
    EXPECT_LE(art_->keptPixels(), art_->pixelBudget() + 1024L * 1005);
}

TEST_F(SvgArtTest, TheCacheHoldsSeveralFramesOfTheWindowsSize) {
    art_->BeginFrame(false, 540L * 960);
    const long small = art_->pixelBudget();
    art_->BeginFrame(false, 1080L * 1920);
    // Three such frames are 6,220,800 pixels, more than the four-megapixel floor, so the budget
    // has to grow with the window.
    EXPECT_GE(art_->pixelBudget(), 3 * 1080L * 1920);
    EXPECT_GT(art_->pixelBudget(), small);
}

TEST_F(SvgArtTest, FinishedPicturesAreUploadedAFewAFrameWhileTheirStandInsShow) {
    art_->BeginFrame(true);
    ASSERT_NE(art_->Get("tile", 64, 64).texture, nullptr);  // the stand-in
    art_->BeginFrame(false);
    for (int i = 0; i < 3; ++i) EXPECT_NE(art_->Get("tile", 1024, 1024 + i).texture, nullptr) << "a stand-in shows";
    EXPECT_EQ(art_->missed(), 3);
    int uploadedBefore = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        // Settled once only: what appears in frames 2 and 3 comes from surfaces already handed
        // over and waiting for their upload.
        if (frame == 1) Settle();  // all three made; each frame's start uploads what its budget allows
        art_->BeginFrame(false);
        // Counts all pictures uploaded so far, not just this frame's, so it should read 1, 2 and
        // 3. Each is slightly over 1024 x 1024 pixels, enough to use up a frame's upload budget
        // alone.
        int uploaded = 0;
        for (int i = 0; i < 3; ++i) {
            const SvgArt::Picture p = art_->Get("tile", 1024, 1024 + i);
            if (!art_->deferred()) {
                ++uploaded;
                EXPECT_EQ(Size(p.texture).y, 1024 + i);
            }
        }
        EXPECT_EQ(uploaded, uploadedBefore + 1) << "one megapixel a frame, in frame " << frame;
        uploadedBefore = uploaded;
    }
}

TEST(MakePictureSurface, AnOpaquePictureIsConvertedToTheWindowsFormatAndAColourIsLaidOnOffTheFramesThread) {
    const std::string tile = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
                             R"(<rect width="10" height="10" fill="#808080"/></svg>)";
    const std::string dot = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
                            R"(<circle cx="5" cy="5" r="4" fill="#ffffff"/></svg>)";
    SDL_Surface* plain = MakePictureSurface(tile, 10, 10, SvgArt::kWhite, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->format->format, Uint32{SDL_PIXELFORMAT_RGB888});
    SDL_FreeSurface(plain);
    // The colour multiplies the picture's own: grey 0x80 is 128, so red stays 128 while green and
    // blue become 0.
    SDL_Surface* red = MakePictureSurface(tile, 10, 10, 0xFF0000, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(red, nullptr);
    const Pixel p = At(red, 5, 5);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
    SDL_FreeSurface(red);
    // The format asked for has no alpha, so a picture with clear parts comes back as ARGB8888
    // instead.
    SDL_Surface* translucent = MakePictureSurface(dot, 10, 10, SvgArt::kWhite, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(translucent, nullptr);
    EXPECT_EQ(translucent->format->format, Uint32{SDL_PIXELFORMAT_ARGB8888});
    EXPECT_EQ(At(translucent, 0, 0).a, 0);
    SDL_FreeSurface(translucent);
    EXPECT_EQ(MakePictureSurface("not a picture", 10, 10, SvgArt::kWhite, SDL_PIXELFORMAT_RGB888), nullptr);
}

TEST_F(SvgArtTest, AMissingPictureIsNeitherMadeNorWaitedFor) {
    art_->BeginFrame(false);
    EXPECT_EQ(art_->Get("no-such-picture", 10, 10).texture, nullptr);
    // Were it put off, a caller would go on waiting for a picture that never comes.
    EXPECT_FALSE(art_->deferred()) << "drawn as a plain box, not put off";
}

TEST(AppendRing, TheRingsEdgesFadeOverOnePixelAndItsBandKeepsItsWidth) {
    std::vector<SDL_Vertex> ring;
    const SDL_Color orange{255, 176, 32, 255};
    AppendRing(ring, {100.f, 100.f}, 50.f, 40.f, 1.f, orange, 1.f);
    ASSERT_FALSE(ring.empty());
    // The vertices are a plain list of triangles, three to each.
    EXPECT_EQ(ring.size() % 3, 0u);
    float nearest = 1e9f, farthest = 0.f, solidNearest = 1e9f, solidFarthest = 0.f;
    for (const SDL_Vertex& v : ring) {
        const float r = std::hypot(v.position.x - 100.f, v.position.y - 100.f);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        // Vertices are either solid or fully clear; the fade is the blend between them.
        if (v.color.a == 255) {
            solidNearest = std::min(solidNearest, r);
            solidFarthest = std::max(solidFarthest, r);
        } else {
            EXPECT_EQ(v.color.a, 0) << "an edge fades to clear";
        }
    }
    // With a fade of 1, each edge is centred on its radius: 50 runs from solid at 49.5 to clear at
    // 50.5, and 40 from solid at 40.5 to clear at 39.5. The band thus stays 10 wide at half
    // strength.
    EXPECT_NEAR(farthest, 50.5f, 0.01f);
    EXPECT_NEAR(nearest, 39.5f, 0.01f);
    EXPECT_NEAR(solidFarthest, 49.5f, 0.01f);
    EXPECT_NEAR(solidNearest, 40.5f, 0.01f);

    // a quarter left: the arc ends at three o'clock, clockwise from the top (y down)
    std::vector<SDL_Vertex> quarter;
    AppendRing(quarter, {0.f, 0.f}, 50.f, 40.f, 0.25f, orange, 1.f);
    for (const SDL_Vertex& v : quarter) {
        // The small slack is for rounding where the arc starts and ends on an axis.
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_LE(v.position.y, 1e-3f);
    }
    std::vector<SDL_Vertex> none;
    AppendRing(none, {0.f, 0.f}, 50.f, 40.f, 0.f, orange, 1.f);
    // An empty ring adds no vertices at all, not even triangles without area.
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace drill
