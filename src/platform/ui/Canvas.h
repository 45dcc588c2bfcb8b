#pragma once
// The root of an interface: interface units mapped onto the view of a camera.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class Camera;

/// A canvas in camera space. Its object follows the camera so that `referenceHeight` interface units span
/// the camera's view height; children are laid out in interface units around the canvas centre, so every
/// element has both an anchored position (interface units) and a world position.
class Canvas : public Component {
public:
    /// Interface units from the bottom to the top of the screen. Usually 1920.
    float referenceHeight = 1920.f;
    /// Higher orders are drawn (and hit) in front of lower ones.
    int sortingOrder = 0;
    /// The camera it is drawn in; the main camera when empty.
    Ref<Camera> camera;
    /// Kept ready while hidden: an interface that stays built with its root inactive until it is needed (no hook
    /// of it runs meanwhile) and must show whole in its first frame. The window makes its labels and looks ahead
    /// as if it were shown. Set it when the canvas is made.
    bool standby = false;

    Canvas() { ++setChanges_; }
    ~Canvas() override { ++setChanges_; }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    /// Changes whenever a canvas is made or its memory goes: while it stands, every canvas there is was there
    /// before (a destroyed one reads empty through its references before its memory goes).
    [[nodiscard]] static std::uint64_t SetVersion() { return setChanges_; }

    void Awake() override { SyncToCamera(); }
    void LateUpdate() override { SyncToCamera(); }
    /// Places the canvas in front of its camera at the camera's current position and size.
    void SyncToCamera();
    [[nodiscard]] Camera* ViewCamera() const;
    /// World units per interface unit.
    [[nodiscard]] float UnitScale() const;

private:
    [[nodiscard]] float UnitScaleFor(const Camera* camera) const;

    static inline std::uint64_t setChanges_ = 0;

    // What the last sync placed the canvas from, and the canvas's chain stamp right after: while all of it
    // stands still, a sync would store the same position and scale again.
    struct Synced {
        ObjectId camera{};
        std::uint64_t cameraChain = 0;
        float cameraSize = 0.f;
        float referenceHeight = 0.f;
        std::uint64_t canvasChain = 0;
    };
    Synced synced_{};
};

}  // namespace drill
