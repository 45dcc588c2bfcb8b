#pragma once
// Handlers of the play, home and remove-scene buttons. All services are looked up at the moment of the press.
#include "platform/core/Component.h"

namespace drill {

class MainButton : public Component {
public:
    /// In GAME: click sound, a new attempt series and the run layout. In MAIN: click sound and the drilling
    /// scene behind the loading screen. Elsewhere nothing.
    void BtnPlay();
    /// Back to the menu (the pool first unloads its resources, which does nothing).
    void BtnHome();
    /// Unloads every scene but the active one.
    void BtnRemoveScene();
};

}  // namespace drill
