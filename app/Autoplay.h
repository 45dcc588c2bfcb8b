#pragma once
// `--autoplay`: a bot that plays the game through the same taps and drags a player would make: it starts runs,
// holds the steering handle down, lets go before the drill overheats, takes every continuation and reward a
// video offers (and declines at once when videos do not come), and buys upgrades between runs, weighing each
// part by what it does to the depth a run can reach.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "progress/CountersinkLevel.h"

namespace drill::app {

/// The upgrade the bot buys next.
enum class UpgradeChoice { None, Drill, Cooler, Fuel };

class Autoplay {
public:
    /// A run must be able to reach this share of the ground's height, so that a lost refill or the last stone
    /// never stops it short: more when the reach counts on videos, which can be missed.
    static constexpr float kDepthMarginWithVideos = 1.15f;
    static constexpr float kDepthMargin = 1.03f;

    /// Looks at the screen once per frame (before the frame) and queues the pointer input for it.
    void Update();
    [[nodiscard]] int levelsWon() const { return levelsWon_; }

    /// The depth a run can drill with these upgrade levels: the tank, and with `videos` the refills that the
    /// two fuel offers and the two empty-tank continuations add (0.45 of the tank each).
    [[nodiscard]] static float ReachableDepth(const CountersinkLevel& levels, bool videos);
    /// What to buy with `dollars`: a fuel level while a run cannot reach `groundDepth` (and nothing else, to save
    /// for it); otherwise a drill level (a faster run) as long as the deeper tank cost keeps the oil reachable;
    /// otherwise a cooler level when a hold of the handle would last under a second; otherwise fuel, which makes
    /// room for the next drill level. None when the choice cannot be paid yet.
    [[nodiscard]] static UpgradeChoice ChooseUpgrade(const CountersinkLevel& levels, std::int32_t dollars,
                                                     float groundDepth, bool videos);

private:
    /// A path the bot looks at, with the object it named when last resolved. The object is held bare: it is
    /// read only while the structure version it was resolved at stands, and destroying any object moves that
    /// version first, so it is alive whenever it is read.
    struct Target {
        Target(const char* name) : path(name) {}  // NOLINT: implicit, so that the lists below read as paths
        const char* path;
        GameObject* object = nullptr;
        std::uint64_t structure = 0;  // GameObject::StructureVersion() when it was resolved
    };
    static constexpr std::size_t kPopups = 4;

    /// The object at the target's path, as PointerScript::Resolve gives it: resolved again only when the
    /// scenes' structure changed since, so that looking at the screen every frame searches no names.
    static GameObject* Find(Target& target);
    /// PointerScript::Ready, the same answer.
    static bool Ready(const GameObject* object);
    bool TapIfReady(Target& target);
    /// Holds the steering handle down until the drill nears its heat limit, lets go until it has cooled.
    void Drive();
    /// Lifts the finger if it is holding the handle.
    void LetGo();
    /// Between runs: taps the upgrade ChooseUpgrade picks; true when it tapped one.
    bool BuyUpgrade();
    /// Whether the next rewarded video can be counted on: one is available and the last one asked for played.
    [[nodiscard]] static bool VideosWork();
    /// True while every popup button and the play button are still missing or hidden as they were at the last
    /// look that found them so: the scenes' structure and the activation versions of the trees they lie in
    /// have not moved since. Then no tap is due, and the look goes straight to the handle.
    [[nodiscard]] bool NothingToTap() const;
    /// Notes, after a look that tapped nothing, whether every one of those targets is missing or hidden.
    void NoteNothingToTap();

    // What the bot looks at, each with its own place so that a look finds it without a search.
    Target videoButtons_[kPopups] = {{"OutofFuelPopup/BtnAds"}, {"DrillOverheatedPopup/BtnAds"},
                                     {"DeadPopup/BtnAds"}, {"VictoryPopup/BtnAds"}};
    Target declineButtons_[kPopups] = {{"OutofFuelPopup/no_thank_button"}, {"DrillOverheatedPopup/no_thank_button"},
                                       {"DeadPopup/no_thank_button"}, {"VictoryPopup/no_thank_button"}};
    Target oopsButton_{"OopsPopup/BtnOk"};
    Target fuelOffer_{"ObjAdsFuel"};
    Target playButton_{"BtnPlay"};
    Target handle_{"Control"};
    Target drillButton_{"BtnDrill"};
    Target coolerButton_{"BtnCooler"};
    Target fuelButton_{"BtnFuel"};

    /// The trees those targets lie in (held bare while the structure version stands), with their activation
    /// versions, when a look last found them all missing or hidden; `quietStructure` 0: it did not.
    struct Tree {
        const GameObject* root = nullptr;
        std::uint64_t activation = 0;
    };
    static constexpr std::size_t kQuietTargets = 2 * kPopups + 3;
    std::array<Tree, kQuietTargets> quietTrees_{};
    std::size_t quietTreeCount_ = 0;
    std::uint64_t quietStructure_ = 0;

    bool holding_ = false;
    int cooldownFrames_ = 0;
    int levelsWon_ = 0;
    std::int32_t lastLevel_ = 0;
};

}  // namespace drill::app
