#include "platform/ui/Canvas.h"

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

// The camera is looked up once: several hit tests and the canvas's own late update sync every frame.
void Canvas::SyncToCamera() {
    const Camera* c = ViewCamera();
    Transform& t = transform();
    if (c != nullptr) {
        const Vec3 p = c->transform().position();
        t.SetPosition({p.x, p.y, 0.f});
    }
    const float s = UnitScaleFor(c);
    t.SetLocalScale({s, s, 1.f});
}

}  // namespace drill
