#pragma once
// A headless engine with the long-lived services the interface talks to (sound, ads, analytics, wallet),
// the level builder for the result popups, and the popups under one container with their background. The
// set-up is compiled once (InterfaceFixture.cpp); a test includes the headers of what it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/Engine.h"
#include "support/TempDataFolder.h"

namespace drill {
class BackgroundPopup;
class Component;
class DeadPopup;
class DrillOverheatedPopup;
class GameManager;
class GameObject;
class Image;
class OopsPopup;
class OutofFuelPopup;
class VictoryPopup;
struct CountersinkLevel;
}  // namespace drill

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// The services exist and have passed their start-up (the sound service's 2 s of silence included); the
/// player record is new (0 dollars, level 1, all upgrades 1).
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture();
    ~ServicesFixture() override;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void StepFor(float seconds) {
        const double end = engine.time() + static_cast<double>(seconds) - 1e-6;
        while (engine.time() < end) engine.Step(kDt);
    }
    /// Number of plays of an effect since the last clear.
    static int Plays(Sound sound);
    /// The effects played since the last clear, in order.
    static std::vector<std::string> PlayedEffects();
    static std::int32_t& Wallet();
    static CountersinkLevel& Levels();

    /// Drops the records after the engine has torn its objects down.
    struct Records {
        ~Records();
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
    PopupFixture();

    [[nodiscard]] GameObject& BackgroundObject() const;
    [[nodiscard]] static int Slot(const Component* c);
    [[nodiscard]] int LastSlot() const;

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
