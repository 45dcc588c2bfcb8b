#include "world/PoolPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drill {
namespace {

// Euler angles in degrees of a unit-length version of `q` (x, then y, then z), as Instantiate reads rotations.
Vec3 EulerDegrees(Quaternion q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    q = {q.x / length, q.y / length, q.z / length, q.w / length};
    constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
    const float x = std::atan2(2.f * (q.w * q.x + q.y * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    const float y = std::asin(std::clamp(2.f * (q.w * q.y - q.z * q.x), -1.f, 1.f));
    const float z = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    return {x * kDegrees, y * kDegrees, z * kDegrees};
}

}  // namespace

void PlacePooledObject(GameObject& gameObject, Vec3 position, Quaternion rotation) {
    gameObject.transform().SetPosition(position);
    if (rotation != Quaternion{}) gameObject.transform().SetEulerAngles(EulerDegrees(rotation));
}

}  // namespace drill
