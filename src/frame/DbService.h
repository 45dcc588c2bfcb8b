#pragma once
// Base of every service: a component that enters the registry when it is created and leaves it when it is
// destroyed, with its own hooks in place of the engine's creation and destruction hooks.
#include "platform/core/Component.h"

namespace drill {

/// Subclass DbSingletonService (kept for the whole process) or DbSceneService (lives with its scene).
/// Services may still override Start, Update and the other engine hooks.
class DbService : public Component {
public:
    ~DbService() override = default;

    /// Engine hook: registers the service under its own type, then runs OnRegisterServices and OnAwake.
    void Awake() final;
    /// Engine hook: removes every registry key of the service, then runs OnObjectDestroyed.
    void OnDestroy() final;

    /// Runs the service's per-scene initialisation (OnInit).
    void InitializeService() { OnInit(); }

    // --- service hooks, in the order they run; all do nothing by default ---
    /// Right after registration: add extra registry keys here with Services::RegisterAs.
    virtual void OnRegisterServices() {}
    /// At creation, after registration: the service's own set-up (its scene settings are assigned by then).
    virtual void OnAwake() {}
    /// At the start of every scene, from that scene's start-up component.
    virtual void OnInit() {}
    /// When the service is destroyed, after it has left the registry.
    virtual void OnObjectDestroyed() {}

protected:
    DbService() = default;

private:
    /// What creation does; the singleton kind replaces it.
    virtual void CreateService();
    /// What destruction does; the singleton kind replaces it.
    virtual void DestroyService();
};

}  // namespace drill
