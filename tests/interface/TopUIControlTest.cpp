// The settings drop-down on its own: the start-up that waits for the sound and music services, the slides
// (a second press restarts the slide and shares its clock), and the switches without a sound record.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "interface/TopUIControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "progress/RuntimeStorageData.h"

namespace drill::test {
namespace {

class TopUIControlTest : public ServicesFixture {
protected:
    TopUIControlTest() { control = MakeControl(); }
    /// The panel at x = 180 with its overlay and three switches, as the scenes build it.
    TopUIControl* MakeControl() {
        BuildScope build;
        mask = GameObject::Create("DropMask");
        mask->SetActive(false);
        GameObject* panel = GameObject::Create("DropSetting");
        rect = panel->AddComponent<RectTransform>();
        rect->SetAnchoredPosition({180.f, 7.f});
        auto* made = panel->AddComponent<TopUIControl>();
        made->DropMask = mask;
        made->DropSetting = rect;
        made->BtnSound = Switch("BtnSound", *panel);
        made->BtnMusic = Switch("BtnMusic", *panel);
        made->BtnVibrate = Switch("BtnVibrate", *panel);
        return made;
    }
    /// A switch with its caption (child 0) and its hidden "off" mark (child 1).
    static GameObject* Switch(const char* name, GameObject& panel) {
        GameObject* s = GameObject::Create(name, &panel.transform());
        GameObject::Create("Caption", &s->transform());
        GameObject::Create("Off", &s->transform())->SetActive(false);
        return s;
    }
    static bool OffShown(const Ref<GameObject>& button) {
        return button->transform().GetChild(1)->gameObject().activeSelf();
    }
    void AddMusic() {
        GameObject* o = GameObject::Create("Music");
        o->AddComponent<AudioSource>();
        o->AddComponent<MusicManager>();
    }
    [[nodiscard]] float X() const { return rect->anchoredPosition().x; }

    GameObject* mask = nullptr;
    RectTransform* rect = nullptr;
    TopUIControl* control = nullptr;
};

TEST_F(TopUIControlTest, StartUpWaitsForBothServicesThenMarksEverySwitchThatIsOff) {
    struct Case {
        bool sound, music, vibrate;
    };
    const Case cases[] = {{false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music << ", vibrate " << c.vibrate);
        RuntimeStorageData::SOUND->isSound = c.sound;
        RuntimeStorageData::SOUND->isMusic = c.music;
        RuntimeStorageData::SOUND->isVibrate = c.vibrate;
        TopUIControl* drop = &c == &cases[0] ? control : MakeControl();
        if (!Services::ContainsService<MusicManager>()) {
            Step(10);  // no music service yet: the drop-down keeps waiting and touches no mark
            EXPECT_TRUE(drop->SoundManager) << "the sound service is taken first";
            EXPECT_FALSE(drop->MusicManager);
            EXPECT_FALSE(OffShown(drop->BtnSound) || OffShown(drop->BtnVibrate));
            AddMusic();
        }
        Step(2);
        ASSERT_TRUE(drop->MusicManager);
        EXPECT_EQ(OffShown(drop->BtnSound), !c.sound);
        EXPECT_EQ(OffShown(drop->BtnMusic), !c.music);
        EXPECT_EQ(OffShown(drop->BtnVibrate), !c.vibrate);
    }
}

TEST_F(TopUIControlTest, ASecondPressRestartsTheSlideAndBothSlidesShareItsClock) {
    AddMusic();
    Step();
    control->BtnSetting();
    EXPECT_TRUE(mask->activeSelf()) << "the overlay shows at the press";
    EXPECT_FLOAT_EQ(X(), 180.f);
    Step(9);  // half way
    EXPECT_LT(X(), 120.f);
    EXPECT_GT(X(), 60.f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.f) << "only x moves";

    control->BtnSetting();  // still closed: a second opening slide
    EXPECT_FLOAT_EQ(X(), 180.f) << "the panel jumps back to the slide's start";
    Step(6);
    EXPECT_FALSE(control->isActive);
    Step(6);  // 0.2 s: both slides advance the shared clock, so the rest runs about twice as fast
    EXPECT_TRUE(control->isActive);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_TRUE(mask->activeSelf());

    control->BtnSetting();  // closing: the overlay stays until the slide ends
    Step(12);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(control->isActive) << "open until the closing slide ends";
    Step(8);
    EXPECT_FALSE(control->isActive);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FLOAT_EQ(X(), 180.f);
}

TEST_F(TopUIControlTest, WithoutASoundRecordTheSwitchesChangeNothing) {
    AddMusic();
    Step(2);
    RuntimeStorageData::SOUND.reset();
    for (int index = -1; index <= 3; ++index) control->BtnDrop(index);
    EXPECT_FALSE(OffShown(control->BtnSound) || OffShown(control->BtnMusic) || OffShown(control->BtnVibrate));
    EXPECT_FALSE(control->SoundManager->isEnable()) << "every switch reads as off without a record";
    EXPECT_FALSE(control->MusicManager->isEnable());
}

}  // namespace
}  // namespace drill::test
