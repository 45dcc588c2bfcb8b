#pragma once
// The per-scene start-up component: once the scene has started it initialises every registered service and
// then raises GeneralEvent::AllServiceLoaded. Each scene carries exactly one, of its own variant.
#include "platform/core/Component.h"

namespace drill {

class SceneInvocation : public Component {
public:
    /// Engine hook: runs OnSceneInitialize.
    void Awake() final { OnSceneInitialize(); }
    /// Engine hook, on the scene's first frame: runs StartScene.
    void Start() final { StartScene(); }

    /// At creation, once the scene's objects exist.
    virtual void OnSceneInitialize() = 0;
    /// On the scene's first frame.
    virtual void StartScene() = 0;

protected:
    /// The start-up pass: OnInit on every registered service (persistent ones from earlier scenes included)
    /// in registration order, then AllServiceLoaded. A failure in an OnInit, or in a listener, ends the pass
    /// with an error line: later services are not initialised and the event is not (fully) delivered.
    static void InitializeAllServices();
};

/// Start-up of the first scene.
class InitSceneInvocation final : public SceneInvocation {
public:
    void OnSceneInitialize() override {}
    void StartScene() override { InitializeAllServices(); }
};

/// Start-up of the menu scene.
class MainSceneInvocation final : public SceneInvocation {
public:
    void OnSceneInitialize() override {}
    void StartScene() override { InitializeAllServices(); }
};

/// Start-up of the drilling scene.
class GameSceneInvocation final : public SceneInvocation {
public:
    void OnSceneInitialize() override {}
    void StartScene() override { InitializeAllServices(); }
};

}  // namespace drill
