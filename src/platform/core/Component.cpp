/*
 * Turns changes of a component's enabled and asleep flags into hook calls and notices to the
 * engine, and runs its routines through the engine's scheduler. Setting a flag to the value it
 * already has does nothing. Flags change before anything is told, so OnEnable and OnDisable
 * already see the new state.
 */
#include "platform/core/Component.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace drill {

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (Engine* e = Engine::TryCurrent(); e != nullptr) {
        e->TouchHooks();
        if (enabled) e->startsDue_ = true;  // it may start now
    }
    // A component not yet awoken, or on an inactive object, only records the flag here.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    // Only deactivating or destroying the object stops the component's routines; disabling it does not.
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

void Component::SleepFrameHooks(bool asleep) {
    if (asleep_ == asleep) return;
    asleep_ = asleep;
    if (Engine* e = Engine::TryCurrent(); e != nullptr) e->TouchHooks();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("A routine could not be started because the object \"" + name() + "\" is inactive");
        return {};
    }
    // The id marks the owner, by which StopAllRoutines finds the routine again.
    return Engine::Current().routines().Start(std::move(routine), id());
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAllOwnedBy(id()); }

}  // namespace drill
