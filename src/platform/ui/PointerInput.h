#pragma once
// One pointer or key event as the backends deliver it and recordings keep it, apart from the event system that
// handles it.
#include "platform/core/Math.h"

namespace drill {

enum class PointerAction { Down, Move, Up };

/// The keys the game answers. Escape is the desktop's stand-in for a phone's back button.
enum class Key { Escape };

struct PointerInput {
    PointerAction action = PointerAction::Down;
    /// Screen pixels, origin bottom-left, y up.
    Vec2 position;
};

}  // namespace drill
