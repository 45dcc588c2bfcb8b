#pragma once
// A short shake of the view, drawing only: after every other late update the camera is pushed a few pixels
// aside, the frame is drawn, and at the end of the frame the camera is put back exactly where it was, so that
// nothing the game reads (the camera's place, pointer positions) ever sees the push. Sits on the main camera,
// after the camera's own follower.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill::content {

class ScreenShake : public Component {
public:
    /// How far the view moves at most, world units (about 3 pixels of a 960-pixel-tall window). Usually 0.12.
    float amplitude = 0.12f;

    /// Shakes the view of the loaded scene (if it has a shake) for `seconds` of game time. Usually 0.15.
    static void Kick(float seconds = 0.15f);

    void Awake() override;
    /// Puts back a view left pushed when the object was switched off.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Pushes the view while a shake lasts; the first push starts the routine that puts the camera back at the
    /// end of every frame it was pushed in.
    void LateUpdate() override;

private:
    void StartPutBack();
    Routine PutBack();

    float left_ = 0.f;     // seconds of shake still to come
    float elapsed_ = 0.f;  // seconds since the shake began
    bool pushed_ = false;  // the camera stands pushed from `place_` until the end of this frame
    bool puttingBack_ = false;  // the put-back routine runs
    Vec3 place_{};
};

}  // namespace drill::content
