#pragma once
// Sets the scene-ready flag one frame after its scene starts, for scenes whose own interface does not yet
// report readiness.
#include "drilling/StaticVariable.h"
#include "platform/Component.h"

namespace drill::content {

class SceneReadyFlag : public Component {
public:
    void Start() override { StartRoutine(MarkReady()); }

private:
    Routine MarkReady() {
        co_await NextFrame{};
        StaticVariable::isLoaded = true;
    }
};

}  // namespace drill::content
