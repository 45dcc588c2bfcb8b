// The looks the content adds to the real scenes, played headless: the steering hint, the stone's payout rising,
// the view's shake that the game never sees, coins flying, the card bought bouncing, the menu's level and the
// fuel in percent. They are drawing only: each test also checks that what the game reads is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/FloatingText.h"
#include "content/HandleHint.h"
#include "content/ScreenShake.h"
#include "e2e/Driving.h"
#include "e2e/GameSession.h"
#include "interface/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/core/FrameInterfaces.h"
#include "platform/draw/Camera.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/RuntimeStorageData.h"
#include "world/StoneControl.h"

namespace drill::test {
namespace {

const Text* TextAt(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

/// How many interface elements of this name are shown.
int CountNamed(const std::string& name) {
    int n = 0;
    for (const RectTransform* r : GameObject::FindObjectsOfType<RectTransform>())
        if (r->gameObject().name() == name && r->gameObject().activeInHierarchy()) ++n;
    return n;
}

// --- the steering hint ------------------------------------------------------------------------------------------

TEST(SteeringHint, PullsTheHandleDownUntilTheFirstPressWithWordsTheFirstTime) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    ASSERT_TRUE(s.StepUntil([] { return Active("HandleHint/Hand"); }, 10.0, "the hint"));
    EXPECT_TRUE(Active("Words"));
    EXPECT_EQ(TextAt("Words")->text(), "hold and pull down");
    // the pool's tutorial hand stands aside while the hint shows: one hand at a time
    if (const GameObject* pooled = GameObject::Find("Hand")) {
        if (const auto* sprite = pooled->GetComponent<SpriteRenderer>()) {
            EXPECT_FALSE(sprite->enabled());
        }
    }

    // the hand starts on the handle and travels its whole track, over and over
    const auto* hand = PointerScript::Resolve("HandleHint/Hand")->GetComponent<RectTransform>();
    float lowest = 0.f, highest = -1000.f;
    for (int frame = 0; frame < 240; ++frame) {
        s.Step();
        lowest = std::min(lowest, hand->anchoredPosition().y);
        highest = std::max(highest, hand->anchoredPosition().y);
    }
    EXPECT_NEAR(highest - lowest, content::HandleHint::kPull, 1.f);
    EXPECT_TRUE(Active("HandleHint/Hand")) << "still there: nothing was pressed";

    s.HoldHandle();
    s.Step();
    EXPECT_FALSE(Active("HandleHint/Hand")) << "gone at the first press";
    EXPECT_FALSE(Active("Words"));
    s.ReleaseHandle();
    s.StepSeconds(3.0);
    EXPECT_FALSE(Active("HandleHint/Hand")) << "not back in the same attempt";
}

TEST(SteeringHint, ComesBackOnlyAfterAnAttemptWithoutAPress) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    ASSERT_TRUE(s.StepUntil([] { return Active("HandleHint/Hand"); }, 10.0, "the hint"));
    s.HoldHandle();
    s.ReleaseHandle();
    GameObject* control = PointerScript::Resolve("ObjectControl");
    ASSERT_NE(control, nullptr);
    // an attempt ends (the handle is put away) and the next begins, as the interface does between attempts
    const auto nextAttempt = [&] {
        control->SetActive(false);
        s.Step(2);
        control->SetActive(true);
        s.Step(2);
    };
    nextAttempt();
    EXPECT_FALSE(Active("HandleHint/Hand")) << "the last attempt had a press";
    nextAttempt();
    EXPECT_TRUE(Active("HandleHint/Hand")) << "the last attempt had none";
    EXPECT_FALSE(Active("Words")) << "the words are said the first time only";
}

// --- a stone breaking ---------------------------------------------------------------------------------------------

/// Records where the main camera stands whenever a frame is drawn.
struct CameraAtDraw final : FrameRenderer {
    std::vector<Vec3> places;
    void Draw() override {
        if (const Camera* cam = Camera::main()) places.push_back(cam->transform().position());
    }
};

TEST(StoneBreak, ChipsInTheMaterialsColourTheDollarsPaidRiseAndOnlyTheDrawnViewShakes) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    CameraAtDraw drawn;
    s.engine().SetRenderer(&drawn);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto& ui = Services::Require<GameUIManager>();
    const float x = cam->transform().position().x;  // the camera only follows the string up and down in an attempt
    Driver drive(s);
    int paid = 0;
    bool pushed = false;
    std::vector<Color> chips;
    const auto watch = [&] {
        EXPECT_FLOAT_EQ(cam->transform().position().x, x) << "the game never sees the shake";
        if (!drawn.places.empty() && drawn.places.back().x != x) pushed = true;
        if (const GameObject* effect = GameObject::Find("Breaking"))
            chips.push_back(effect->GetComponent<ParticleSystem>()->startColor);
        if (ui.dollarInGame > paid) {
            const int gained = ui.dollarInGame - paid;
            paid = ui.dollarInGame;
            bool shown = false;
            for (const Text* label : GameObject::FindObjectsOfType<Text>())
                if (label->gameObject().name() == "Payout" && label->gameObject().activeInHierarchy() &&
                    label->text() == "+" + std::to_string(gained) + "$")
                    shown = true;
            EXPECT_TRUE(shown) << "the dollars rise where the stone lay";
            return true;
        }
        return false;
    };
    ASSERT_TRUE(drive.Until(watch, 60.0, "a stone broken"));
    EXPECT_TRUE(pushed) << "the drawn view shook";
    ASSERT_FALSE(chips.empty());
    // after the first frame of the break the chips have the colour of one of the four materials
    bool material = false;
    for (const Color m : {Color{0.784f, 0.412f, 0.310f, 1.f}, Color{0.180f, 0.180f, 0.212f, 1.f},
                          Color{0.725f, 0.753f, 0.784f, 1.f}, Color{0.624f, 0.941f, 0.973f, 1.f}})
        if (std::fabs(chips.back().r - m.r) < 0.01f && std::fabs(chips.back().g - m.g) < 0.01f &&
            std::fabs(chips.back().b - m.b) < 0.01f)
            material = true;
    EXPECT_TRUE(material) << "the chips have a stone material's colour";
    s.StepSeconds(content::FloatingText::kSeconds + 0.1);
    EXPECT_EQ(CountNamed("Payout"), 0) << "the rising dollars go away";
    s.engine().SetRenderer(nullptr);
}

// The shake's put-back runs only while a shake lasts: after it the view stays put, a later kick shakes it again,
// and the game itself never reads the pushed place.
TEST(StoneBreak, EachKickShakesOnlyTheDrawnViewForItsTimeAndThenLetsItRest) {
    Engine engine;
    CameraAtDraw drawn;
    engine.SetRenderer(&drawn);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    eye->transform().SetPosition({1.f, 2.f, -10.f});
    eye->AddComponent<content::ScreenShake>();
    const Vec3 rest = eye->transform().position();
    const auto pushedFrames = [&](int frames) {
        int pushed = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.f / 60.f);
            EXPECT_EQ(eye->transform().position(), rest) << "the camera is put back at the end of every frame";
            if (!drawn.places.empty() && !(drawn.places.back() == rest)) ++pushed;
        }
        return pushed;
    };
    EXPECT_EQ(pushedFrames(10), 0) << "no kick, no shake";
    for (const float seconds : {0.15f, 0.05f, 0.15f}) {
        content::ScreenShake::Kick(seconds);
        const int pushed = pushedFrames(30);
        EXPECT_GT(pushed, 0) << "a kick of " << seconds << " s shakes the drawn view";
        EXPECT_LE(pushed, static_cast<int>(seconds * 60.f) + 1) << "for its time only";
    }
    engine.SetRenderer(nullptr);
}

// --- coins, the card bought, the menu's level -------------------------------------------------------------------

TEST(Coins, APayoutFliesIntoTheWalletAndThePurchaseOutOfItIntoTheCardThatBounces) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Active("OutofFuelPopup"); }, 60.0, "an empty tank"));
    ASSERT_TRUE(s.TapWhenReady("OutofFuelPopup/no_thank_button", 5.0));
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 5.0));
    ASSERT_TRUE(s.StepUntil([] { return CountNamed("FlyingCoin") > 0; }, 3.0, "coins flying to the wallet"));
    s.StepSeconds(1.5);
    EXPECT_EQ(CountNamed("FlyingCoin"), 0) << "every coin lands and goes";

    RuntimeStorageData::PLAYER->dollar = 100000;
    s.StepSeconds(1.0);  // the wallet seen full, and the coins of that change gone
    ASSERT_TRUE(PointerScript::Ready("BtnDrill"));
    GameObject* card = PointerScript::Resolve("BotUI/BtnDrill");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(s.TapWhenReady("BotUI/BtnDrill", 2.0));
    s.Step(2);
    EXPECT_GT(CountNamed("FlyingCoin"), 0) << "coins leave the wallet";
    float biggest = 1.f;
    for (int frame = 0; frame < 60; ++frame) {
        s.Step();
        biggest = std::max(biggest, card->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.05f) << "the card bounced";
    EXPECT_EQ(card->transform().localScale().x, 1.f) << "and settled back exactly";
    EXPECT_EQ(TextAt("BotUI/BtnDrill/LevelText")->transform().localScale().x, 1.f);
}

TEST(Menu, ShowsTheCurrentLevel) {
    GameSession s;
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 20.0, "the menu"));
    s.Step();
    EXPECT_EQ(TextAt("LevelBadge/Level")->text(), "Level 1");
    RuntimeStorageData::PLAYER->Level = 7;
    s.Step();
    EXPECT_EQ(TextAt("LevelBadge/Level")->text(), "Level 7");
}

TEST(FuelGauge, ReadsTheTankInPercent) {
    GameSession s;
    ASSERT_TRUE(s.EnterGame());
    s.Step();
    EXPECT_EQ(TextAt("ObjectFuel/Percent")->text(), "100%");
    Driver drive(s);
    const PlayerManager& p = s.player();
    ASSERT_TRUE(drive.Until([&] { return p.gas < p.maxGas * 0.5f; }, 60.0, "half a tank"));
    s.Step();
    const int shown = std::stoi(TextAt("ObjectFuel/Percent")->text());
    EXPECT_NEAR(shown, 100.f * p.gas / p.maxGas, 1.5f);
}

}  // namespace
}  // namespace drill::test
