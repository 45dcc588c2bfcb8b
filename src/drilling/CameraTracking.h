#pragma once
// The drilling scene's camera service: follows the rig after all frame updates, and shows the map (the oil deposit
// and back) at the start of the scene and when the next level starts.
#include <functional>

#include "frame/DbSceneService.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class Camera;
class GameManager;
class GameObject;
class GameUIManager;
class PlayerManager;

/// Per-scene service on the scene's orthographic camera. Frame-loop thread only.
class CameraTracking : public DbSceneService {
public:
    /// Orthographic size during play.
    static constexpr float kPlaySize = 20.f;
    /// Zoomed-out end of the zoom ramps.
    static constexpr float kZoomedOutSize = 23.5f;
    /// Size held after a zoom-out.
    static constexpr float kHeldZoomOutSize = 23.f;
    /// How far above the oil the map views look.
    static constexpr float kOilViewHeight = 10.f;

    // --- fields, in the order of the camera's data model; all set by the service itself ---
    Ref<drill::PlayerManager> PlayerManager;
    Ref<drill::GameManager> GameManager;
    Ref<drill::GameUIManager> GameUIManager;
    /// Rig position minus camera position, taken once by InitializeMe.
    Vec3 offset{};
    /// The camera on this service's object.
    Ref<drill::Camera> Camera;
    /// The rig's moving top (the drill string): the object followed.
    Ref<GameObject> CounterSink;
    /// True while a map view runs.
    bool onView = false;
    /// Camera position at the start of the current view; the view returns to its y.
    Vec3 positionCamera{};
    /// Position of the oil point at the start of the current view.
    Vec3 positionOil{};
    /// Run once when a view has fully ended; set only by OnViewMap.
    std::function<void()> ActionLateViewMap;
    /// Seconds elapsed in the current zoom.
    float elapsedTime = 0.f;
    /// Duration of a zoom. Usually 0.5 s.
    float waitTime = 0.5f;

    /// Finds the services, takes the followed object and the camera, and measures the offset.
    void InitializeMe();
    /// The opening view: from the oil's height back to the rig, then a zoom-in; `action` runs once at its end.
    void OnViewMap(std::function<void()> action);
    /// The in-game view: zoom out, down to the oil, hold, back up, zoom in (about 7 s).
    void OnViewMapInGame();

    /// Engine hook: follows the rig unless a view runs or the scene is not ready yet.
    void LateUpdate() override;

private:
    /// Ramps the size from 20 to 23.5 over waitTime, holds 23, then runs `then`.
    Routine ZoomOut(std::function<void()> then);
    /// Ramps the size from 23.5 to 20 over waitTime, then ends the view.
    Routine ZoomIn();
    /// Glides the camera's y back to positionCamera over 3 s, then zooms in.
    void GlideBack();
    void SetSize(float size);
};

}  // namespace drill
