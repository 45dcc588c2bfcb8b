// The guard against repeated presses: the scene's handlers run first, then the button ignores presses for
// 0.5 s of game time after each accepted one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/AntiSpamClick.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"

namespace drill::test {
namespace {
constexpr float kDt = 1.f / 60.f;

class AntiSpamClickTest : public ::testing::Test {
protected:
    AntiSpamClickTest() {
        GameObject* o = GameObject::Create("BtnPlay");
        button = o->AddComponent<Button>();
        button->onClick.AddListener([this] { journal.push_back(button->interactable ? "scene" : "scene, guarded"); });
        o->AddComponent<AntiSpamClick>();
        engine.Step(kDt);  // the guard takes its button on the first frame
    }
    void Press() { button->OnPointerClick({}); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }

    Engine engine;
    Button* button = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AntiSpamClickTest, AnAcceptedPressShutsTheButtonForHalfASecond) {
    Press();
    EXPECT_EQ(journal, std::vector<std::string>{"scene"}) << "the scene's handler ran before the guard";
    EXPECT_FALSE(button->interactable);
    Press();
    Steps(29);  // 0.483 s
    Press();
    EXPECT_EQ(journal.size(), 1u) << "presses inside the half second are ignored";
    EXPECT_FALSE(button->interactable);
    Steps(1);  // 0.5 s
    EXPECT_TRUE(button->interactable);
    Press();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(button->interactable) << "each accepted press starts a new half second";
    Steps(30);
    EXPECT_TRUE(button->interactable);
}

TEST_F(AntiSpamClickTest, TheHalfSecondIsGameTime) {
    engine.SetTimeScale(0.5f);
    Press();
    Steps(59);
    EXPECT_FALSE(button->interactable) << "at half speed, 0.5 s of game time takes 60 frames";
    Steps(1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(AntiSpamClickTest, ADisabledGuardStillReopensTheButton) {
    // Disabling a component does not stop its routines: a button must not stay shut for good.
    Press();
    button->gameObject().GetComponent<AntiSpamClick>()->SetEnabled(false);
    Steps(30);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace drill::test
