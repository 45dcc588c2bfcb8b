#include "platform/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace drill {
namespace {
// A node-based map: the templates never move, so Load can hand out plain pointers.
std::map<std::string, ObjectTemplate, std::less<>>& Registry() {
    static std::map<std::string, ObjectTemplate, std::less<>> templates;
    return templates;
}

// Euler angles in degrees (x, then y, then z applied) of a unit-length version of `q`. For the 2D game only
// z matters, and a rotation about z alone comes back exactly as that angle.
Vec3 EulerDegrees(Quaternion q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    q = {q.x / length, q.y / length, q.z / length, q.w / length};
    constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
    const float x = std::atan2(2.f * (q.w * q.x + q.y * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    const float sinY = std::clamp(2.f * (q.w * q.y - q.z * q.x), -1.f, 1.f);
    const float y = std::asin(sinY);
    const float z = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    return {x * kDegrees, y * kDegrees, z * kDegrees};
}
}  // namespace

void Resources::Register(std::string path, ObjectTemplate objectTemplate) {
    auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end())
        it->second = std::move(objectTemplate);
    else
        registry.emplace(std::move(path), std::move(objectTemplate));
}

const ObjectTemplate* Resources::Load(std::string_view path) {
    const auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end()) return &it->second;
    Debug::LogWarning("Resource not found: " + std::string(path));
    return nullptr;
}

GameObject* Resources::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quaternion rotation,
                                   Transform* parent) {
    if (!objectTemplate.build) {
        Debug::LogError("Template \"" + objectTemplate.name + "\" has no build function");
        return nullptr;
    }
    // Creation hooks wait until the scope closes, so they see the whole tree, its name and its place.
    BuildScope scope;
    GameObject* root = objectTemplate.build(parent);
    if (root == nullptr) {
        Debug::LogError("Template \"" + objectTemplate.name + "\" built no object");
        return nullptr;
    }
    if (root->transform().parent() != parent) root->transform().SetParent(parent);
    root->SetName(objectTemplate.name);
    root->transform().SetPosition(position);
    if (rotation != Quaternion{}) root->transform().SetEulerAngles(EulerDegrees(rotation));
    return root;
}

void Resources::Clear() { Registry().clear(); }

}  // namespace drill
