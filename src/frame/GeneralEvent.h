#pragma once
// Holders of the game's event types, grouped by the scenes they concern.

namespace drill {

/// Events that concern every scene.
class GeneralEvent {
public:
    /// Raised once per scene start, after every registered service has been initialised.
    struct AllServiceLoaded {};
};

/// Reserved for events of the drilling scene.
class GameEvent {};

/// Reserved for events of the first scene.
class InitEvent {};

/// Reserved for events of the menu scene.
class MainEvent {};

}  // namespace drill
