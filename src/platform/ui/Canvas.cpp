#include "platform/ui/Canvas.h"

#include <cstring>

#include "platform/draw/Camera.h"
#include "platform/core/GameObject.h"

namespace drill {

Camera* Canvas::ViewCamera() const {
    if (Camera* c = camera.get()) return c;
    return Camera::main();
}

float Canvas::UnitScale() const { return UnitScaleFor(ViewCamera()); }

float Canvas::UnitScaleFor(const Camera* c) const {
    const float viewHeight = c != nullptr ? 2.f * c->orthographicSize : 10.f;
    return referenceHeight > 0.f ? viewHeight / referenceHeight : 1.f;
}

// The camera is looked up once: several hit tests and the canvas's own late update sync every frame. When the
// same camera has not moved or zoomed and nothing moved the canvas since the last sync, it stands where the sync
// would put it (the camera's world position, and so the canvas's, is the same bits).
void Canvas::SyncToCamera() {
    const Camera* c = ViewCamera();
    Transform& t = transform();
    const Synced now{c != nullptr ? c->id() : ObjectId{}, c != nullptr ? c->transform().ChainStamp() : 0,
                     c != nullptr ? c->orthographicSize : 0.f, referenceHeight, t.ChainStamp()};
    if (synced_.canvasChain != 0 && now.camera == synced_.camera && now.cameraChain == synced_.cameraChain &&
        std::memcmp(&now.cameraSize, &synced_.cameraSize, sizeof(float)) == 0 &&
        std::memcmp(&now.referenceHeight, &synced_.referenceHeight, sizeof(float)) == 0 &&
        now.canvasChain == synced_.canvasChain)
        return;
    if (c != nullptr) {
        const Vec3 p = c->transform().position();
        t.SetPosition({p.x, p.y, 0.f});
    }
    const float s = UnitScaleFor(c);
    t.SetLocalScale({s, s, 1.f});
    synced_ = now;
    synced_.canvasChain = t.ChainStamp();
}

}  // namespace drill
