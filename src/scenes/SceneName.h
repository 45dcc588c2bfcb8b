#pragma once
// The scenes by build index: each member's value is the scene's position in the build list.
#include <string_view>

namespace drill {

enum class SceneName : int {
    INIT = 0,
    MAIN = 1,
    GAME = 2,
    MODEL_1 = 3,
    MODEL_2 = 4,
    NULL_ = 5,  // "NULL" (a reserved macro name in C++): no scene, marks that no map is loaded
};

/// The member's name as written in the game's logs and traces ("INIT", "MAIN", ..., "NULL").
constexpr std::string_view SceneNameText(SceneName s) {
    switch (s) {
        case SceneName::INIT: return "INIT";
        case SceneName::MAIN: return "MAIN";
        case SceneName::GAME: return "GAME";
        case SceneName::MODEL_1: return "MODEL_1";
        case SceneName::MODEL_2: return "MODEL_2";
        case SceneName::NULL_: return "NULL";
    }
    return "NULL";
}

}  // namespace drill
