// The sponsored break is an interface element: it covers the game while a video shows, its close button closes
// the video early through ordinary pointer input, and it goes away with the video. It waits built and hidden,
// its root inactive, from the network's start on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Screen.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/SponsoredBreak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/script/PointerScript.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

struct SponsoredBreakFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> journal;
    int gameClicks = 0;

    SponsoredBreakFixture() {
        AdNetwork::ResetForTests();
        Screen::SetSize(540, 960);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 10.f;
        // A game button filling the screen, so that any tap that gets past the break reaches it.
        auto* canvas = GameObject::Create("GameCanvas")->AddComponent<Canvas>();
        canvas->sortingOrder = 10;
        GameObject* button = GameObject::Create("Everywhere", &canvas->transform());
        button->AddComponent<RectTransform>()->sizeDelta = {1080.f, 1920.f};
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });

        AdNetwork::onRewardedVideoAdRewarded = [this](const std::string&) { journal.push_back("rewarded"); };
        AdNetwork::onRewardedVideoAdClosed = [this] { journal.push_back("closed"); };
        AdNetwork::SetVideoSeconds(3.f);
        AdNetwork::Init("85460dcd");
    }
    ~SponsoredBreakFixture() override { AdNetwork::ResetForTests(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kDt);
            AdNetwork::Pump();
        }
    }
    static void TapScreen(Vec2 at) {
        PointerScript::PressAt(at);
        PointerScript::ReleaseAt(at);
    }
};

/// The break's root, which is active only while a video shows.
GameObject* BreakRoot() { return PointerScript::Resolve(SponsoredBreak::kName); }

TEST_F(SponsoredBreakFixture, WaitsBuiltAndHiddenFromTheNetworksStartAsTheNextVideoWillShowIt) {
    Frames(1);
    GameObject* root = BreakRoot();
    ASSERT_NE(root, nullptr) << "built when the network starts";
    EXPECT_FALSE(root->activeSelf()) << "its root inactive: none of its hooks runs";
    ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(root->GetComponent<Canvas>()->standby);
    EXPECT_FALSE(PointerScript::Ready("SponsoredBreak/Panel/BtnClose"));
    const auto* countdown = PointerScript::Resolve("SponsoredBreak/Panel/Countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text(), "reward in 3 s") << "the text the video's first frame shows";
    const auto* fill = PointerScript::Resolve("SponsoredBreak/Panel/Progress/Fill")->GetComponent<RectTransform>();
    const Vec2 start = fill->sizeDelta;
    TapScreen({270.f, 480.f});
    Frames(1);
    EXPECT_EQ(gameClicks, 1) << "hidden, it catches no tap";

    // Shown and over, it is the same object, hidden again at the video's start.
    AdNetwork::ShowRewardedVideo();
    Frames(2 * 60);
    EXPECT_EQ(BreakRoot(), root);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(countdown->text(), "reward in 1 s");
    EXPECT_GT(fill->sizeDelta.x, start.x);
    Frames(60 + 1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(countdown->text(), "reward in 3 s");
    EXPECT_EQ(fill->sizeDelta.x, start.x);
}

TEST_F(SponsoredBreakFixture, CoversTheGameUntilTheVideoEnds) {
    Frames(1);
    AdNetwork::ShowRewardedVideo();
    Frames(1);
    ASSERT_TRUE(PointerScript::Ready("SponsoredBreak/Panel/BtnClose"));
    TapScreen({270.f, 480.f});  // the middle of the break: the game behind gets nothing
    Frames(1);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(AdNetwork::IsShowing());

    Frames(3 * 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(PointerScript::Resolve("SponsoredBreak/Panel")->activeInHierarchy());
    TapScreen({270.f, 480.f});
    Frames(1);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(SponsoredBreakFixture, ItsCloseButtonClosesTheVideoEarlyWithoutAReward) {
    Frames(1);
    AdNetwork::ShowRewardedVideo();
    Frames(30);
    ASSERT_TRUE(PointerScript::Tap("SponsoredBreak/Panel/BtnClose"));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_FALSE(PointerScript::Resolve("SponsoredBreak/Panel")->activeInHierarchy());
    EXPECT_EQ(gameClicks, 0);

    // The next video shows the same break again, with a fresh countdown.
    AdNetwork::ShowRewardedVideo();
    Frames(1);
    EXPECT_TRUE(PointerScript::Ready("SponsoredBreak/Panel/BtnClose"));
    const auto* countdown = PointerScript::Resolve("SponsoredBreak/Panel/Countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text(), "reward in 3 s");
}

}  // namespace
}  // namespace drill
