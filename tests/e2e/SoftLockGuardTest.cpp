// The check for the whole class of soft-locks, in the real GAME scene: a scene left with no attempt running, no
// popup and no play button is reported once it has stayed so for 12 s, and never while the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Driving.h"
#include "GameSession.h"
#include "drilling/SoftLockGuard.h"
#include "platform/core/GameObject.h"

namespace drill::test {
namespace {

SoftLockGuard& Guard() { return *GameObject::Find("SoftLockGuard")->GetComponent<SoftLockGuard>(); }

TEST(SoftLockGuard, ReportsASceneThatNothingWillMoveOnAndNothingElse) {
    GameSession s;
    std::vector<std::string> reports;
    SoftLockGuard::onSoftLock = [&reports](const std::string& state) { reports.push_back(state); };
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    EXPECT_FALSE(Guard().Stuck()) << "an attempt runs";

    // A whole attempt and its ending, declined: popups, the string's return, the rig's move, the play button.
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return PointerScript::Ready("OutofFuelPopup/no_thank_button"); }, 60.0, "the offer"));
    PointerScript::Tap("OutofFuelPopup/no_thank_button");
    ASSERT_TRUE(s.TapWhenReady("DeadPopup/no_thank_button", 10.0));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("BtnPlay"); }, 10.0, "the play button"));
    EXPECT_FALSE(Guard().Stuck()) << "the play button starts the next attempt";
    s.StepSeconds(20.0);
    EXPECT_TRUE(reports.empty()) << "waiting at the play button is no soft-lock";

    // An attempt that ends with nothing to follow it (what the fixed faults left behind).
    ASSERT_TRUE(s.TapWhenReady("BtnPlay", 5.0));
    s.StepSeconds(1.0);
    s.player().is_update = false;
    ASSERT_TRUE(Guard().Stuck());
    s.StepSeconds(SoftLockGuard::kStuckSeconds - 1.0);
    EXPECT_TRUE(reports.empty()) << "the longest chain of animations still has time";
    s.StepSeconds(2.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("Soft-lock"), std::string::npos) << reports.front();
    s.StepSeconds(20.0);
    EXPECT_EQ(reports.size(), 1u) << "reported once";
}

}  // namespace
}  // namespace drill::test
