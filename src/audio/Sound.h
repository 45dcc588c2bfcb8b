/*
 * Gives the sound effects fixed numeric values and turns each back into its name. SoundManager
 * keys its clip map by these values and uses the names in its error lines.
 */
#pragma once
// The sound effects, by the value the configured clip tables use.
#include <string_view>

namespace drill {

// Configured tables refer to these numbers, so a new effect should take an unused value, such as
// 13, and leave the existing ones alone.
enum class Sound : int {
    POPUP_CLOSE = 0,
    POPUP_OPEN = 1,
    DRILL_DEFAULT = 2,
    DRILL_ENVIROMENT = 3,
    DRILL_STONE = 4,
    CLICK_SOUND = 5,
    COIN_SOUND = 6,
    VICTORY_SOUND = 7,
    LOSE_SOUND = 8,
    REVIVE_SOUND = 9,
    STAR_SOUND = 10,
    UPGRADE_SUCCES_SOUND = 11,
    UPGRADE_FAIL_SOUND = 12,
};

/// The member's name as written in logs ("POPUP_OPEN", ...).
constexpr std::string_view SoundText(Sound s) {
    // Without a default case, compilers can warn when a new member has no name here.
    switch (s) {
        case Sound::POPUP_CLOSE: return "POPUP_CLOSE";
        case Sound::POPUP_OPEN: return "POPUP_OPEN";
        case Sound::DRILL_DEFAULT: return "DRILL_DEFAULT";
        case Sound::DRILL_ENVIROMENT: return "DRILL_ENVIROMENT";
        case Sound::DRILL_STONE: return "DRILL_STONE";
        case Sound::CLICK_SOUND: return "CLICK_SOUND";
        case Sound::COIN_SOUND: return "COIN_SOUND";
        case Sound::VICTORY_SOUND: return "VICTORY_SOUND";
        case Sound::LOSE_SOUND: return "LOSE_SOUND";
        case Sound::REVIVE_SOUND: return "REVIVE_SOUND";
        case Sound::STAR_SOUND: return "STAR_SOUND";
        case Sound::UPGRADE_SUCCES_SOUND: return "UPGRADE_SUCCES_SOUND";
        case Sound::UPGRADE_FAIL_SOUND: return "UPGRADE_FAIL_SOUND";
    }
    // Reached only by a value outside the list, such as static_cast<Sound>(13).
    return "?";
}

}  // namespace drill
