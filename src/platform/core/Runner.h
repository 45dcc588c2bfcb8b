#pragma once
// The app-wide runner, apart from the engine's header so that its users need only routines and actions.
#include "platform/core/InlineAction.h"
#include "platform/core/Component.h"

namespace drill {

class Routine;

/// The app-wide runner: routines and delayed actions that belong to no scene object (on the current engine).
class Runner {
public:
    static RoutineHandle StartRoutine(Routine routine);
    static void StopRoutine(RoutineHandle h);
    /// Runs `action` after `seconds` of game time.
    static void Delay(float seconds, InlineAction action);
};

}  // namespace drill
