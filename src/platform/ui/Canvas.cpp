#include "platform/ui/Canvas.h"

#include "platform/draw/Camera.h"
#include "platform/core/GameObject.h"

namespace drill {

Camera* Canvas::ViewCamera() const {
    if (Camera* c = camera.get()) return c;
    return Camera::main();
}

float Canvas::UnitScale() const {
    const Camera* c = ViewCamera();
    const float viewHeight = c != nullptr ? 2.f * c->orthographicSize : 10.f;
    return referenceHeight > 0.f ? viewHeight / referenceHeight : 1.f;
}

void Canvas::SyncToCamera() {
    const Camera* c = ViewCamera();
    Transform& t = transform();
    if (c != nullptr) {
        const Vec3 p = c->transform().position();
        t.SetPosition({p.x, p.y, 0.f});
    }
    const float s = UnitScale();
    t.SetLocalScale({s, s, 1.f});
}

}  // namespace drill
