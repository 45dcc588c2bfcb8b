/*
 * Answers three questions about a pool kind: whether it is a stone, what its name is as text, and
 * which resource folder holds its template. The functions share no state and do not call one
 * another, so each is a lookup on its argument alone. None of them rejects a number outside the
 * enumeration.
 */
#include "world/PoolName.h"

#include <algorithm>

namespace drill {

// Searches the table instead of comparing numbers, because the stone values have gaps: a test for
// 1 to 27 would also accept PIT (9) and HAND (11).
bool IsStone(PoolName name) {
    return std::find(kStonePoolNames.begin(), kStonePoolNames.end(), name) != kStonePoolNames.end();
}

// Has no default case, so a compiler that warns about unhandled enumerators can point out a kind
// added without a name. Unlisted values leave the switch and become decimal text.
std::string ToString(PoolName name) {
    switch (name) {
        case PoolName::NULL_: return "NULL";
        case PoolName::STONE_01: return "STONE_01";
        case PoolName::MAIN_PLATFORM: return "MAIN_PLATFORM";
        case PoolName::MAIN_OIL: return "MAIN_OIL";
        case PoolName::MAIN_PLAYER: return "MAIN_PLAYER";
        case PoolName::SINK: return "SINK";
        case PoolName::STONE_02: return "STONE_02";
        case PoolName::STONE_03: return "STONE_03";
        case PoolName::STONE_04: return "STONE_04";
        case PoolName::PIT: return "PIT";
        case PoolName::OIL: return "OIL";
        case PoolName::HAND: return "HAND";
        case PoolName::STONE_05: return "STONE_05";
        case PoolName::STONE_06: return "STONE_06";
        case PoolName::STONE_07: return "STONE_07";
        case PoolName::STONE_08: return "STONE_08";
        case PoolName::STONE_09: return "STONE_09";
        case PoolName::STONE_10: return "STONE_10";
        case PoolName::STONE_11: return "STONE_11";
        case PoolName::STONE_12: return "STONE_12";
        case PoolName::STONE_13: return "STONE_13";
        case PoolName::STONE_14: return "STONE_14";
        case PoolName::STONE_15: return "STONE_15";
        case PoolName::STONE_16: return "STONE_16";
        case PoolName::STONE_17: return "STONE_17";
        case PoolName::STONE_18: return "STONE_18";
        case PoolName::STONE_19: return "STONE_19";
        case PoolName::STONE_20: return "STONE_20";
        case PoolName::EFFECT_BREAKING: return "EFFECT_BREAKING";
        case PoolName::EFFECT_BROKEN: return "EFFECT_BROKEN";
        case PoolName::EFFECT_ERUPTION: return "EFFECT_ERUPTION";
        case PoolName::EFFECT_FALLING: return "EFFECT_FALLING";
        case PoolName::EFFECT_SMOKE: return "EFFECT_SMOKE";
    }
    // A number read from a scene setting that names no member.
    return std::to_string(static_cast<std::int32_t>(name));
}

// The default covers the stones but also NULL_, so a new kind that is not a stone needs its own
// case. The views refer to string literals and stay valid for the whole program.
std::string_view ResourceFolder(PoolName name) {
    switch (name) {
        case PoolName::MAIN_PLATFORM:
        case PoolName::MAIN_OIL: return "Prefabs/Geological/";
        case PoolName::MAIN_PLAYER: return "Prefabs/Player/";
        case PoolName::SINK: return "Prefabs/Sink/";
        case PoolName::PIT:
        case PoolName::OIL: return "Prefabs/Line/";
        case PoolName::HAND: return "Prefabs/Tutorial/";
        case PoolName::EFFECT_BREAKING:
        case PoolName::EFFECT_BROKEN:
        case PoolName::EFFECT_ERUPTION:
        case PoolName::EFFECT_FALLING:
        case PoolName::EFFECT_SMOKE: return "Effect/";
        default: return "Prefabs/Stone/";
    }
}

}  // namespace drill
