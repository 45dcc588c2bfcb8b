#pragma once
// A headless engine with the long-lived services the interface talks to (sound, ads, analytics, wallet),
// the level builder for the result popups, and the popups under one container with their background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "drilling/GameManager.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/VictoryPopup.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "support/InterfaceRects.h"
#include "support/TempDataFolder.h"

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// One clip per sound effect, named after the effect.
inline const std::vector<AudioClip>& EffectClips() {
    static const std::vector<AudioClip> clips = [] {
        std::vector<AudioClip> out;
        for (int i = 0; i <= static_cast<int>(Sound::UPGRADE_FAIL_SOUND); ++i)
            out.push_back({std::string(SoundText(static_cast<Sound>(i))), 0.2f});
        return out;
    }();
    return clips;
}

/// The services exist and have passed their start-up (the sound service's 2 s of silence included); the
/// player record is new (0 dollars, level 1, all upgrades 1).
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
        RuntimeStorageData::SOUND = std::make_unique<SoundSerializable>();
        Debug::SetEchoToStderr(false);
        AdNetwork::ResetForTests();
        AdNetwork::SetVideoSeconds(0.f);
        AudioOutput::SetEnabled(true);
        AnalyticsManager::eventObserver = [this](std::string name) { events.push_back(std::move(name)); };
        {
            BuildScope build;
            GameObject* services = GameObject::Create("Services");
            services->AddComponent<AudioSource>();
            auto* sound = services->AddComponent<SoundManager>();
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
        StepFor(2.1f);
        AudioOutput::ClearPlays();
        events.clear();
    }
    ~ServicesFixture() override {
        AnalyticsManager::eventObserver = nullptr;
        BackgroundPopup::popupObserver = nullptr;
        AdNetwork::ResetForTests();
        AudioOutput::ClearPlays();
        Debug::SetEchoToStderr(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void StepFor(float seconds) {
        const double end = engine.time() + static_cast<double>(seconds) - 1e-6;
        while (engine.time() < end) engine.Step(kDt);
    }
    /// Number of plays of an effect since the last clear.
    static int Plays(Sound sound) {
        int n = 0;
        for (const AudioPlay& p : AudioOutput::Plays())
            if (p.clip == SoundText(sound)) ++n;
        return n;
    }
    /// The effects played since the last clear, in order.
    static std::vector<std::string> PlayedEffects() {
        std::vector<std::string> out;
        for (const AudioPlay& p : AudioOutput::Plays()) out.push_back(p.clip);
        return out;
    }
    static std::int32_t& Wallet() { return RuntimeStorageData::PLAYER->dollar; }
    static CountersinkLevel& Levels() { return RuntimeStorageData::PLAYER->countersink; }

    /// Drops the records after the engine has torn its objects down.
    struct Records {
        ~Records() {
            RuntimeStorageData::PLAYER.reset();
            RuntimeStorageData::SOUND.reset();
        }
    } records;
    TempDataFolder folder;
    Engine engine;
    GameManager* level = nullptr;
    std::vector<std::string> events;
};

/// Adds the popup container: four run popups, the oops popup and the background, each popup hidden, with
/// its opacity group, rectangle, decline button and texts.
class PopupFixture : public ServicesFixture {
protected:
    PopupFixture() {
        BackgroundPopup::popupObserver = [this](PopupType type, bool open) {
            trace.push_back(std::string(open ? "open " : "close ") + std::string(PopupTypeName(type)));
        };
        BuildScope build;
        container = GameObject::Create("Popups");
        fuel = AddRunPopup<OutofFuelPopup>("OutofFuelPopup", PopupType::OUT_OF_FUEL_POPUP);
        heat = AddRunPopup<DrillOverheatedPopup>("DrillOverheatedPopup", PopupType::OVER_LOAD_POPUP);
        dead = AddRunPopup<DeadPopup>("DeadPopup", PopupType::DEAD_POPUP);
        victory = AddRunPopup<VictoryPopup>("VictoryPopup", PopupType::VICTORY_POPUP);
        GameObject* bgObject = GameObject::Create("BackgroundPopup", &container->transform());
        AddRectTransform(*bgObject);
        bgImage = bgObject->AddComponent<Image>();
        bgImage->color = {0.2f, 0.4f, 0.6f, 1.f};
        background = bgObject->AddComponent<BackgroundPopup>();
        oops = AddPopup<OopsPopup>("OopsPopup", PopupType::OOPS_POPUP);
        background->popupRefs = {fuel, heat, dead, victory, oops};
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

    template <class T>
    T* AddPopup(const char* name, PopupType type) {
        GameObject* o = GameObject::Create(name, &container->transform());
        o->AddComponent<CanvasGroup>();
        AddRectTransform(*o);
        T* popup = o->AddComponent<T>();
        popup->popupType = type;
        o->SetActive(false);
        return popup;
    }
    template <class T>
    T* AddRunPopup(const char* name, PopupType type) {
        T* popup = AddPopup<T>(name, type);
        popup->no_thank_button = GameObject::Create("no_thank_button", &popup->transform());
        return popup;
    }

    [[nodiscard]] GameObject& BackgroundObject() const { return background->gameObject(); }
    [[nodiscard]] static int Slot(const Component* c) { return c->transform().GetSiblingIndex(); }
    [[nodiscard]] int LastSlot() const { return container->transform().childCount() - 1; }

    GameObject* container = nullptr;
    OutofFuelPopup* fuel = nullptr;
    DrillOverheatedPopup* heat = nullptr;
    DeadPopup* dead = nullptr;
    VictoryPopup* victory = nullptr;
    OopsPopup* oops = nullptr;
    BackgroundPopup* background = nullptr;
    Image* bgImage = nullptr;
    std::vector<std::string> trace;
};

}  // namespace drill::test
