#pragma once
// The game's tuning constants, shared keys and names, and the formulas of its economy and drilling physics.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace drill {

class AndroidJavaClass;
class AndroidJavaObject;

/// Static only. Float formulas use 32-bit arithmetic in the order they are written; integer formulas use no
/// floating point and clamp to the int range instead of overflowing; float-to-int results truncate toward zero.
class StaticVariable {
public:
    StaticVariable() = delete;

    // --- tuning constants ---
    /// Drilling speed of a level-1 drill at full throttle in the easiest ground, world units per second.
    static constexpr float speedbase = 10.f;
    /// Heat capacity of a level-1 cooler on a level-1 drill, heat units (one per world unit drilled).
    static constexpr float coolerbase = 50.f;
    /// Tank size of a level-1 fuel tank on a level-1 drill, fuel units (one per world unit drilled).
    static constexpr float fuelbase = 80.f;
    static constexpr int coinbase = 100;           ///< base of the level reward
    static constexpr int upgradedrilbase = 100;    ///< price of the first drill upgrade
    static constexpr int upgradecoolerbase = 100;  ///< price of the first cooler upgrade
    static constexpr int upgradefuelbase = 100;    ///< price of the first fuel upgrade
    /// Fraction of a full tank added for watching an advertisement during a run. Not read-only.
    static inline float rateAddFuelWithAds = 0.45f;
    /// Horizontal step (world units) to a fresh drilling spot, and between stone columns.
    static constexpr float rangePositionPlayer = -6.5f;

    // --- save base names and preference keys ---
    static constexpr const char* DATA_PLAYER = "player.data";
    static constexpr const char* DATA_SOUND = "sound.data";
    static constexpr const char* TUTORIAL_01 = "tut_01_use_control";
    static constexpr const char* TUTORIAL_02 = "tut_02_view_ads_fuel";
    static constexpr const char* TUTORIAL_03 = "tut_03_upgrade_drill";

    /// Scene-ready flag: cleared when a scene load starts, set by the new scene once it is ready. Frame loop only.
    static inline bool isLoaded = false;

    // --- level factors ---
    /// 1 + 0.1 × (level − 1).
    [[nodiscard]] static float rateDrillLevel(int level);
    /// 1 + 0.01 × (level − 1).
    [[nodiscard]] static float rateCoolerLevel(int level);
    /// 1 + 0.01 × (level − 1).
    [[nodiscard]] static float rateFuelLevel(int level);
    /// Ground divisor: 1 + 0.05 × (level − 1); `index` and `speedBase` do not enter.
    [[nodiscard]] static float speedWithLand(int level, int index, float speedBase);
    /// Stone divisor: 1 + 0.05 × (level − 1); `index` and `speedBase` do not enter.
    [[nodiscard]] static float speedWithStone(int level, int index, float speedBase);
    /// Always 1.
    [[nodiscard]] static float speedCoolerUp();
    /// Always 1.
    [[nodiscard]] static float speedCoolerDown();
    /// Always 1.
    [[nodiscard]] static float speedFuelDown();

    // --- formulas ---
    /// (1 + 0.1 × (playerLevel − 1)) × speedbase ÷ speedOnLand ÷ speedOnStone. Usually 10 at level 1.
    [[nodiscard]] static float generalSpeed(int playerLevel, float speedOnLand, float speedOnStone);
    /// Tank size: (1 + 0.01 × (fuleLevel − 1)) × fuelbase ÷ (1 + 0.1 × (drillLevel − 1)). Usually 80.
    [[nodiscard]] static float generalFuel(int fuleLevel, int drillLevel);
    /// Heat limit: (1 + 0.01 × (coolerLevel − 1)) × coolerbase ÷ (1 + 0.1 × (drillLevel − 1)). Usually 50.
    [[nodiscard]] static float generalCooler(int coolerLevel, int drillLevel);
    /// Dollars for reaching the oil: coinbase + 20 × gameLevel − 40.
    [[nodiscard]] static int rewardGame(int gameLevel);
    /// Dollars for a failed attempt: truncate((distance ÷ maxdistance) × rewardGame(gameLevel)). A result
    /// that is not a finite number (a level of no depth) pays 0.
    [[nodiscard]] static int rewardWithDistance(int gameLevel, float distance, float maxdistance);
    /// Price of the next drill upgrade: upgradedrilbase + 25 × drillLevel − 25.
    [[nodiscard]] static int upgradeDrillCoin(int drillLevel);
    /// Price of the next cooler upgrade: upgradecoolerbase + 25 × coolerLevel − 25.
    [[nodiscard]] static int upgradeCoolerCoin(int coolerLevel);
    /// Price of the next fuel upgrade: upgradefuelbase + 25 × fuelLevel − 25.
    [[nodiscard]] static int upgradeFuelCoin(int fuelLevel);

    // --- random pick ---
    /// A uniformly random element, its index from Random::Range(0, size). An empty array is a caller error:
    /// it is logged and T{} is returned.
    template <class T>
    [[nodiscard]] static T Get(std::span<const T> target) {
        if (target.empty()) return EmptyPick<T>();
        return target[PickIndex(target.size())];
    }
    /// The same for a vector (also std::vector<bool>).
    template <class T>
    [[nodiscard]] static T Get(const std::vector<T>& target) {
        if (target.empty()) return EmptyPick<T>();
        return target[PickIndex(target.size())];
    }

    // --- vibration: the device's vibrator service over the Java bridge, made at first use; no setting check ---
    /// "vibrate"(long) on the vibrator: vibrates for `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    /// "vibrate"(long[], int) on the vibrator: Android's pattern and repeat index (-1: no repeat), unchanged.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    /// "cancel" on the vibrator.
    static void Cancel();
    /// Always true.
    [[nodiscard]] static bool HasVibrator();
    /// Always true.
    [[nodiscard]] static bool isAndroid();
    /// The Java class of the platform's Android player.
    [[nodiscard]] static const AndroidJavaClass& hostPlayer();
    /// The running activity (the player class's static field "currentActivity").
    [[nodiscard]] static const AndroidJavaObject& currentActivity();
    /// The vibrator service ("getSystemService"("vibrator") on the activity).
    [[nodiscard]] static const AndroidJavaObject& vibrator();

private:
    /// Random::Range(0, size), with size capped at INT_MAX (larger arrays are not used).
    static std::size_t PickIndex(std::size_t size);
    /// Logs that the array is empty.
    static void LogEmptyPick();
    template <class T>
    static T EmptyPick() {
        LogEmptyPick();
        return T{};
    }
};

}  // namespace drill
