/*
 * Builds the headless world the interface tests run in: new player and sound records, the sound,
 * ads and analytics services, a level object and, for popup tests, a container of popups wired to
 * their background. The base constructor puts the records in place first, runs the engine past the
 * services' start-up, then empties the plays and events so that a test counts from zero. Static
 * observers carry analytics events and popup changes into the fixture's vectors, so the destructor
 * must detach them. The popup constructor runs after all this, in a world that has already
 * started.
 */
#include "InterfaceFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/SoundManager.h"
#include "drilling/GameManager.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/VictoryPopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "support/HiddenPopup.h"
#include "support/InterfaceRects.h"

namespace drill::test {
namespace {

/// One clip per sound effect, named after the effect.
const std::vector<AudioClip>& EffectClips() {
    // Static, because the sound service is handed pointers to these clips: the vector is not
    // changed once built, so the addresses stay valid across tests.
    static const std::vector<AudioClip> clips = [] {
        std::vector<AudioClip> out;
        // Clip i belongs to the effect with value i. This relies on the enum running from 0
        // without gaps, with UPGRADE_FAIL_SOUND as its last value.
        for (int i = 0; i <= static_cast<int>(Sound::UPGRADE_FAIL_SOUND); ++i)
            out.push_back({std::string(SoundText(static_cast<Sound>(i))), 0.2f});
        return out;
    }();
    return clips;
}

/// A hidden popup with a decline button.
template <class T>
T* AddRunPopup(GameObject* container, const char* name, PopupType type) {
    T* popup = AddHiddenPopup<T>(container, name, type);
    popup->no_thank_button = GameObject::Create("no_thank_button", &popup->transform());
    return popup;
}

}  // namespace

ServicesFixture::ServicesFixture() {
    RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
    RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
    Debug::SetEchoToStderr(false);
    AdNetwork::ResetForTests();
    // With no playing time, a video's outcome comes within the next few frames; a test that needs
    // a longer video sets its own length.
    AdNetwork::SetVideoSeconds(0.f);
    AudioOutput::SetEnabled(true);
    AnalyticsManager::eventObserver = [this](std::string name) { events.push_back(std::move(name)); };
    {
        BuildScope build;
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<AudioSource>();
        auto* sound = services->AddComponent<SoundManager>();
        // The clip's position in the vector is turned back into its effect, so index 2 becomes the
        // effect with value 2. The loop must take clips by reference, or the subtraction and the
        // stored pointer would refer to a copy.
        for (const AudioClip& clip : EffectClips())
            sound->sounds.push_back({static_cast<Sound>(&clip - EffectClips().data()), &clip});
        services->AddComponent<AdsManager>()->adNetworkAppKey = AdsManager::kDefaultAppKey;
        services->AddComponent<AnalyticsManager>();
        // The wallet service is only asked questions: its start-up (reading files, opening the menu)
        // stays off.
        services->AddComponent<Manager>()->SetEnabled(false);
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        level->SetEnabled(false);
    }
    // At 60 frames a second this is about 126 frames. The clearing has to follow it, or start-up
    // events would count as the test's own.
    StepFor(2.1f);
    AudioOutput::ClearPlays();
    events.clear();
}

ServicesFixture::~ServicesFixture() {
    // Both observers are static and capture the fixture. The event list is destroyed before the
    // engine, so they must be gone before teardown can report anything.
    AnalyticsManager::eventObserver = nullptr;
    BackgroundPopup::popupObserver = nullptr;
    AdNetwork::ResetForTests();
    AudioOutput::ClearPlays();
    Debug::SetEchoToStderr(true);
}

int ServicesFixture::Plays(Sound sound) {
    int n = 0;
    for (const AudioPlay& p : AudioOutput::Plays())
        if (p.clip == SoundText(sound)) ++n;
    return n;
}

std::vector<std::string> ServicesFixture::PlayedEffects() {
    std::vector<std::string> out;
    for (const AudioPlay& p : AudioOutput::Plays()) out.push_back(p.clip);
    return out;
}

std::int32_t& ServicesFixture::Wallet() { return RuntimeStorageData::PLAYER->dollar; }

CountersinkLevel& ServicesFixture::Levels() { return RuntimeStorageData::PLAYER->countersink; }

// Members are destroyed in reverse order of declaration. The records member stands before the
// engine in the class, so objects can still read the player and sound data while the engine goes
// down; moving it below would reverse that.
ServicesFixture::Records::~Records() {
    RuntimeStorageData::PLAYER.reset();
    RuntimeStorageData::SOUND.reset();
}

PopupFixture::PopupFixture() {
    BackgroundPopup::popupObserver = [this](PopupType type, bool open) {
        trace.push_back(std::string(open ? "open " : "close ") + std::string(PopupTypeName(type)));
    };
    BuildScope build;
    container = GameObject::Create("Popups");
    fuel = AddRunPopup<OutofFuelPopup>(container, "OutofFuelPopup", PopupType::OUT_OF_FUEL_POPUP);
    heat = AddRunPopup<DrillOverheatedPopup>(container, "DrillOverheatedPopup", PopupType::OVER_LOAD_POPUP);
    dead = AddRunPopup<DeadPopup>(container, "DeadPopup", PopupType::DEAD_POPUP);
    victory = AddRunPopup<VictoryPopup>(container, "VictoryPopup", PopupType::VICTORY_POPUP);
    GameObject* bgObject = GameObject::Create("BackgroundPopup", &container->transform());
    AddRectTransform(*bgObject);
    bgImage = bgObject->AddComponent<Image>();
    bgImage->color = {0.2f, 0.4f, 0.6f, 1.f};
    background = bgObject->AddComponent<BackgroundPopup>();
    oops = AddHiddenPopup<OopsPopup>(container, "OopsPopup", PopupType::OOPS_POPUP);
    background->popupRefs = {fuel, heat, dead, victory, oops};
    // The casts give the list one element type, since the two pointers are of different classes.
    for (CountdownPopup* p : {static_cast<CountdownPopup*>(fuel), static_cast<CountdownPopup*>(heat)}) {
        p->TimeString = GameObject::Create("TimeString", &p->transform())->AddComponent<Text>();
        p->TimeImage = GameObject::Create("TimeImage", &p->transform())->AddComponent<Image>();
    }
    for (ResultPopup* p : {static_cast<ResultPopup*>(dead), static_cast<ResultPopup*>(victory)}) {
        p->gold = GameObject::Create("gold", &p->transform())->AddComponent<Text>();
        p->goldAds = GameObject::Create("goldAds", &p->transform())->AddComponent<Text>();
        p->hight = GameObject::Create("hight", &p->transform())->AddComponent<Text>();
    }
}

GameObject& PopupFixture::BackgroundObject() const { return background->gameObject(); }

int PopupFixture::Slot(const Component* c) { return c->transform().GetSiblingIndex(); }

int PopupFixture::LastSlot() const { return container->transform().childCount() - 1; }

}  // namespace drill::test
