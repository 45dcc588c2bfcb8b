// The back key (Escape) in the real scenes: it closes the open settings drop-down or the front popup, as a tap on
// the dimmed background would, and otherwise changes nothing.
#include <gtest/gtest.h>

#include "Driving.h"
#include "GameSession.h"
#include "interface/BackKey.h"
#include "interface/BackgroundPopup.h"
#include "interface/TopUIControl.h"
#include "platform/Engine.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace drill::test {
namespace {

bool Shown(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr && o->activeInHierarchy();
}

class BackKeyTest : public testing::Test {
protected:
    BackKeyTest() { s.StepUntil([] { return PointerScript::Ready("BtnSetting"); }, 20.0, "the menu"); }
    void PressEscape() {
        s.engine().eventSystem().QueueKey(Key::Escape);
        s.Step();
    }
    [[nodiscard]] TopUIControl& DropDown() const { return *GameObject::FindObjectOfType<TopUIControl>(); }
    GameSession s;
};

TEST_F(BackKeyTest, InTheMenuItClosesTheOpenDropDownAndOtherwiseChangesNothing) {
    PressEscape();
    s.StepSeconds(1.0);
    EXPECT_EQ(s.engine().activeScene()->name(), "MAIN");
    EXPECT_TRUE(PointerScript::Ready("BtnPlay")) << "nothing opened, nothing covers the menu";
    EXPECT_FALSE(DropDown().isActive);

    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    PressEscape();  // while the panel still slides in: left to its slide
    s.StepSeconds(0.4);
    ASSERT_TRUE(DropDown().isActive);
    EXPECT_FLOAT_EQ(DropDown().DropSetting->anchoredPosition().x, 0.f);

    PressEscape();
    PressEscape();  // a second press straight after counts once: no second slide from the open place
    s.StepSeconds(0.2);
    EXPECT_GT(DropDown().DropSetting->anchoredPosition().x, 60.f) << "one slide, well on its way";
    s.StepSeconds(0.2);
    EXPECT_FALSE(DropDown().isActive);
    EXPECT_FALSE(Shown("DropMask"));
    EXPECT_FLOAT_EQ(DropDown().DropSetting->anchoredPosition().x, 180.f);
    EXPECT_TRUE(PointerScript::Ready("BtnPlay"));
}

TEST_F(BackKeyTest, InARunItClosesTheFrontPopupAsATapOnTheBackgroundWould) {
    ASSERT_TRUE(s.EnterGame(GameSession::kDryTankLevel));
    PressEscape();  // nothing open: the run goes on
    EXPECT_TRUE(BackgroundPopup::IsNullPopup());
    Driver drive(s);
    ASSERT_TRUE(drive.Until([] { return Shown("OutofFuelPopup"); }, 60.0, "an empty tank"));
    ASSERT_TRUE(s.StepUntil([] { return PointerScript::Ready("OutofFuelPopup/no_thank_button"); }, 5.0, "its buttons"));
    ASSERT_EQ(BackgroundPopup::PopupCounter(), 1);

    const PopupUIComponent* offer = BackgroundPopup::TopPopup();
    PressEscape();
    EXPECT_FALSE(BackgroundPopup::IsOnStack(offer)) << "the offer closes, as on a background tap";
    // Closing the offer declines it: the dead popup follows, as after a tap on the background.
    ASSERT_TRUE(s.StepUntil([] { return Shown("DeadPopup"); }, 2.0, "the dead popup"));
    s.StepSeconds(1.0);
    EXPECT_FALSE(Shown("OutofFuelPopup"));
    PressEscape();
    s.StepSeconds(1.0);
    EXPECT_TRUE(BackgroundPopup::IsNullPopup()) << "the dead popup closes the same way";
    EXPECT_TRUE(s.StepUntil([] { return PointerScript::Ready("Control"); }, 10.0, "the next attempt"))
        << "the run goes on after popups closed by the key";
}

}  // namespace
}  // namespace drill::test
