// The settings drop-down and the small controls, in the real menu scene.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "audio/SoundManager.h"
#include "interface/TopUIControl.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace drill::test {
namespace {

// Exercises the settings drop-down with taps and stepped game time, and flips the switches by
// calling the control's handler directly. The fixture steps a session until the settings button is
// ready and then looks up the control; most steps after that pair a tap with enough time for the
// slide to finish. Two different questions are asked of the scene: whether an object is active in
// its hierarchy, where an unresolved path counts as not shown, and whether a tap would reach it,
// which PointerScript::Ready answers. A second tap on the settings button must wait out its
// half-second guard.
bool Shown(const char* path) {
    const GameObject* o = PointerScript::Resolve(path);
    return o != nullptr && o->activeInHierarchy();
}

class Settings : public testing::Test {
protected:
    Settings() {
        s.StepUntil([] { return PointerScript::Ready("BtnSetting"); }, 20.0, "the menu");
        // The lookup comes after the wait because it searches the objects present at that moment.
        // The pointer is for the menu's control; the drilling-scene test looks up its own after
        // entering the game.
        control = GameObject::FindObjectOfType<TopUIControl>();
    }
    GameSession s;
    TopUIControl* control = nullptr;
};

TEST_F(Settings, TheDropDownOpensAfterItsSlideAndClosesTheSameWay) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(Shown("DropMask"));
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    EXPECT_TRUE(Shown("DropMask")) << "the overlay shows at once";
    EXPECT_FALSE(control->isActive);
    // The checks after 0.25 s and 0.35 s bracket the end of the slide: isActive must turn true
    // between them, not at the tap.
    s.StepSeconds(0.25);
    EXPECT_FALSE(control->isActive) << "still sliding";
    s.StepSeconds(0.1);
    EXPECT_TRUE(control->isActive);
    EXPECT_FLOAT_EQ(control->DropSetting->anchoredPosition().x, 0.f);

    s.StepSeconds(0.6);  // past the settings button's 0.5 s guard against repeated presses
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    s.StepSeconds(0.4);
    EXPECT_FALSE(control->isActive);
    EXPECT_FALSE(Shown("DropMask"));
    // The panel rests at x = 180 when closed and x = 0 when open, so this shows it slid all the
    // way back.
    EXPECT_FLOAT_EQ(control->DropSetting->anchoredPosition().x, 180.f);
}

TEST_F(Settings, TheOpenDropDownsOverlayCatchesTapsMeantForTheScreenBehind) {
    // This is the baseline: without it, the later "not ready" could have a cause other than the
    // overlay.
    ASSERT_TRUE(PointerScript::Ready("BtnPlay"));
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    s.StepSeconds(0.4);
    ASSERT_TRUE(control->isActive);
    EXPECT_FALSE(PointerScript::Ready("BtnPlay")) << "the overlay lies over the play button";
    EXPECT_TRUE(PointerScript::Ready("BtnSound")) << "the drop-down itself is over the overlay";
    PointerScript::Tap("BtnPlay");  // a tap on the play button's place lands on the overlay
    // Two seconds give a wrongly started run time to change the scene before the name is checked.
    s.StepSeconds(2.0);
    EXPECT_EQ(s.engine().activeScene()->name(), "MAIN") << "no run starts behind the open drop-down";

    s.StepSeconds(0.6);  // the settings button's guard against repeated presses
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    s.StepSeconds(0.4);
    EXPECT_FALSE(Shown("DropMask"));
    EXPECT_TRUE(PointerScript::Ready("BtnPlay"));
}

TEST_F(Settings, InTheDrillingSceneTheOverlayKeepsTheHandleAndLiesUnderThePopups) {
    ASSERT_TRUE(s.EnterGame());
    auto* drop = GameObject::FindObjectOfType<TopUIControl>();
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    s.StepSeconds(0.4);
    ASSERT_TRUE(drop->isActive);
    EXPECT_FALSE(PointerScript::Ready("Control")) << "the steering handle is under the overlay";
    const GameObject* mask = PointerScript::Resolve("DropMask");
    const GameObject* popups = PointerScript::Resolve("OutofFuelPopup");
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(popups, nullptr);
    // Sibling indices compare only under one parent, and the popup may be nested deeper than the
    // mask. The loop climbs from the popup to its ancestor beside the mask, so it relies on the
    // mask's parent being above the popup too.
    const Transform* canvasChild = &popups->transform();
    while (canvasChild->parent() != mask->transform().parent()) canvasChild = canvasChild->parent();
    EXPECT_LT(mask->transform().GetSiblingIndex(), canvasChild->GetSiblingIndex()) << "popups stay in front";
    s.StepSeconds(0.6);
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    s.StepSeconds(0.4);
    EXPECT_TRUE(PointerScript::Ready("Control"));
}

TEST_F(Settings, SwitchesFlipTheSavedSettingsAndTheirMarks) {
    ASSERT_NE(control, nullptr);
    auto& sound = *RuntimeStorageData::SOUND;
    // Each press flips a value, so the expectations below hold only if all three start switched
    // on.
    ASSERT_TRUE(sound.isSound && sound.isMusic && sound.isVibrate);
    control->BtnDrop(0);
    EXPECT_FALSE(sound.isSound);
    EXPECT_TRUE(Services::Require<SoundManager>().audioSourceNormal->mute) << "switched off means muted";
    EXPECT_TRUE(Shown("BtnSound/Off"));
    control->BtnDrop(1);
    EXPECT_FALSE(sound.isMusic);
    EXPECT_TRUE(Shown("BtnMusic/Off"));
    control->BtnDrop(2);
    control->BtnDrop(2);
    EXPECT_TRUE(sound.isVibrate) << "two presses give the first value back";
    EXPECT_FALSE(Shown("BtnVibrate/Off"));
    // Indices 0 to 2 select sound, music and vibration. Values just outside that range must leave
    // all three as the earlier presses set them.
    for (int index : {3, -1}) control->BtnDrop(index);
    EXPECT_FALSE(sound.isSound);
    EXPECT_FALSE(sound.isMusic);
    EXPECT_TRUE(sound.isVibrate);
}

TEST_F(Settings, AGuardedButtonIgnoresPressesForHalfASecond) {
    auto* setting = PointerScript::Resolve("BtnSetting")->GetComponent<Button>();
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(s.TapWhenReady("BtnSetting"));
    EXPECT_FALSE(setting->interactable);
    // The checks at 0.45 s and 0.55 s lie on either side of the 0.5 s guard.
    s.StepSeconds(0.45);
    EXPECT_FALSE(setting->interactable);
    s.StepSeconds(0.1);
    EXPECT_TRUE(setting->interactable);
}

}  // namespace
}  // namespace drill::test
