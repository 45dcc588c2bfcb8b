#pragma once
// The kinds of objects the object pool makes and reuses, and the resource folder each kind's template lives in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drill {

/// A kind of pooled scene object. The numbers are stored in scene settings, so they never change; the stone
/// kinds are not contiguous (1, 6, 7, 8, then 12 to 27). `NULL_` stands for NULL, which C++ reserves as a macro.
enum class PoolName : std::int32_t {
    NULL_ = 0,
    STONE_01 = 1,
    MAIN_PLATFORM = 2,
    MAIN_OIL = 3,
    MAIN_PLAYER = 4,
    SINK = 5,
    STONE_02 = 6,
    STONE_03 = 7,
    STONE_04 = 8,
    PIT = 9,
    OIL = 10,
    HAND = 11,
    STONE_05 = 12,
    STONE_06 = 13,
    STONE_07 = 14,
    STONE_08 = 15,
    STONE_09 = 16,
    STONE_10 = 17,
    STONE_11 = 18,
    STONE_12 = 19,
    STONE_13 = 20,
    STONE_14 = 21,
    STONE_15 = 22,
    STONE_16 = 23,
    STONE_17 = 24,
    STONE_18 = 25,
    STONE_19 = 26,
    STONE_20 = 27,
    EFFECT_BREAKING = 28,
    EFFECT_BROKEN = 29,
    EFFECT_ERUPTION = 30,
    EFFECT_FALLING = 31,
    EFFECT_SMOKE = 32,
};

/// The twenty stone kinds, STONE_01 … STONE_20 in order.
inline constexpr std::array<PoolName, 20> kStonePoolNames{
    PoolName::STONE_01, PoolName::STONE_02, PoolName::STONE_03, PoolName::STONE_04, PoolName::STONE_05,
    PoolName::STONE_06, PoolName::STONE_07, PoolName::STONE_08, PoolName::STONE_09, PoolName::STONE_10,
    PoolName::STONE_11, PoolName::STONE_12, PoolName::STONE_13, PoolName::STONE_14, PoolName::STONE_15,
    PoolName::STONE_16, PoolName::STONE_17, PoolName::STONE_18, PoolName::STONE_19, PoolName::STONE_20,
};

/// True for STONE_01 … STONE_20.
[[nodiscard]] bool IsStone(PoolName name);

/// The member's name as written ("STONE_05", "PIT", "NULL" for NULL_); a value outside the enumeration gives its
/// number ("57").
[[nodiscard]] std::string ToString(PoolName name);

/// The resource folder of a kind's template, e.g. "Prefabs/Stone/"; values outside the enumeration use the stone
/// folder.
[[nodiscard]] std::string_view ResourceFolder(PoolName name);

}  // namespace drill
