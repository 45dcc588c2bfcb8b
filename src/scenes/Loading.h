#pragma once
// The loading-screen service: draws a bar with a car riding on it, or a circle, while a scene loads.
#include "frame/DbSingletonService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace drill {

class RectTransform;

/// Long-lived. Put it on an object of its own (not under the loading screen's root, which is hidden between
/// loads and would stop its routines). Frame-loop thread only.
class Loading : public DbSingletonService {
public:
    enum class TypeLoading { Bar = 0, Circle = 1 };

    /// Length of the bar's run in interface units.
    static constexpr float kBarRun = 1620.f;

    // --- scene settings and state, in the order the game declares them ---
    /// The current style; configurable, changed by SetLoadType.
    TypeLoading typeLoading = TypeLoading::Bar;
    /// The object holding the bar style.
    Ref<GameObject> bar;
    /// The bar fill: its anchored x runs from 0 to kBarRun.
    Ref<RectTransform> barRunning;
    /// The car riding on the bar: its x always equals the bar's.
    Ref<RectTransform> carRunning;
    /// The object holding the circle style (its spin is its own animation).
    Ref<GameObject> circle;
    /// True once the current animation run has finished.
    bool isDone = false;
    /// Seconds since the bar run began.
    float elapsedTime = 0.f;
    /// Duration of one bar run in seconds. Usually 1.5.
    float waitTime = 1.5f;

    /// Hides both styles, stores `type`, then shows the circle for Circle or the bar for Bar.
    void SetLoadType(TypeLoading type);
    /// Clears isDone and starts the animation of the current style (LoadBar or LoadCircle).
    void OnLoading();
    /// Stops the animation started by the last OnLoading (isDone stays as it is).
    void StopLoading();
    /// Puts the bar and the car back at x = 0, each keeping its y.
    void Reset();

private:
    Routine LoadBar();
    Routine CorotineUpdate();
    Routine LoadCircle();
    void SetBarX(float x);

    RoutineHandle loadingRoutine_;
};

}  // namespace drill
