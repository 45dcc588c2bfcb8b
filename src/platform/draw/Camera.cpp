/*
 * Converts between screen pixels and world positions for an orthographic view, and finds the main
 * camera. The constructor and destructor keep one static list of the existing cameras, which main
 * searches. The two conversions are inverses, so a change to the scaling in one must be made in
 * the other.
 */
#include "platform/draw/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/draw/Screen.h"
#include "platform/core/Transform.h"

namespace drill {
namespace {
/// Every camera that exists, in creation order: main() looks here instead of walking every scene object.
std::vector<Camera*>& AllCameras() {
    // Built on first use, so even a camera constructed during static initialisation finds it
    // ready.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& all = AllCameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float halfHeight = std::max(orthographicSize, kMinOrthographicSize);
    const float halfWidth = halfHeight * aspect();
    const Vec3 centre = transform().position();
    // Offset from the centre as a fraction of the width: x = 600 on an 800-pixel screen gives
    // 0.25, which with a half width of 8 lies 4 units right of the centre.
    const float u = screen.x / static_cast<float>(Screen::width()) - 0.5f;
    const float v = screen.y / static_cast<float>(Screen::height()) - 0.5f;
    return {centre.x + u * 2.f * halfWidth, centre.y + v * 2.f * halfHeight, centre.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float halfHeight = std::max(orthographicSize, kMinOrthographicSize);
    const float halfWidth = halfHeight * aspect();
    const Vec3 centre = transform().position();
    const float u = (world.x - centre.x) / (2.f * halfWidth) + 0.5f;
    const float v = (world.y - centre.y) / (2.f * halfHeight) + 0.5f;
    return {u * static_cast<float>(Screen::width()), v * static_cast<float>(Screen::height()), world.z - centre.z};
}

// An active camera marked isMain wins even over active ones created earlier; without one the first
// active camera serves, and with none active the result is nullptr.
Camera* Camera::main() {
    Camera* firstActive = nullptr;
    for (Camera* c : AllCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (firstActive == nullptr) firstActive = c;
    }
    return firstActive;
}

}  // namespace drill
