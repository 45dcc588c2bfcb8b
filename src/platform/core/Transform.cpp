/*
 * Converts points between a transform's own space and the world, and keeps the parent/child tree.
 * On the way out a point climbs from the innermost transform to the root, being scaled, turned and
 * shifted at each level; on the way in the inverse steps run from the root down. Local values are
 * the source of truth, so the world setters convert through the current parent and store with
 * Assign. position() caches its result against the chain's stamp, so code that changes parent_ has
 * to call Touch as well.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"

namespace drill {
namespace {
// Takes the cosine and sine ready-made so that callers with many points work them out once per
// level. Positive angles turn x towards y: at 90 degrees (1, 0) becomes (0, 1).
Vec3 RotateBy(Vec3 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c, v.z}; }
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.f) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    return RotateBy(v, std::cos(r), std::sin(r));
}
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale has no inverse; giving 0 flattens that axis to 0 instead of spreading infinities or
// NaN.
float SafeInv(float v) { return v == 0.f ? 0.f : 1.f / v; }
}  // namespace

// Scale, then turn, then shift, then on to the parent. With position (10, 0), scale 2 and a 90
// degree turn, local (1, 0) goes to (2, 0), (0, 2) and (10, 2) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
    return ParentPointToWorld(localPosition_ + RotateZ(Mul(local, localScale_), localEuler_.z));
}

void Transform::TransformPoints(Vec3* points, std::size_t count) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        const float degrees = t->localEuler_.z;
        if (degrees == 0.f) {
            for (std::size_t i = 0; i < count; ++i) points[i] = t->localPosition_ + Mul(points[i], t->localScale_);
            continue;
        }
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        for (std::size_t i = 0; i < count; ++i)
            points[i] = t->localPosition_ + RotateBy(Mul(points[i], t->localScale_), c, s);
    }
}

Vec3 Transform::ParentPointToLocal(Vec3 inParent) const {
    // Unturned and unscaled (most interface elements): the steps below would only multiply by one.
    if (localEuler_.z == 0.f && localScale_.x == 1.f && localScale_.y == 1.f && localScale_.z == 1.f)
        return inParent - localPosition_;
    // Undoes the outward step in reverse order: shift, turn, scale. The example at TransformPoint
    // runs back as (10, 2), (0, 2), (2, 0), (1, 0).
    const Vec3 v = RotateZ(inParent - localPosition_, -localEuler_.z);
    return {v.x * SafeInv(localScale_.x), v.y * SafeInv(localScale_.y), v.z * SafeInv(localScale_.z)};
}

// From the root down, each transform's step in turn: the same arithmetic as asking the parent first, without a
// call per level (interface elements hang deep).
void Transform::WorldFrame(Vec2& origin, Vec2& axisX, Vec2& axisY) const {
    Vec3 o{};
    Vec2 ax{1.f, 0.f}, ay{0.f, 1.f};
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        const Vec3 scale = t->localScale_;
        const float degrees = t->localEuler_.z;
        // z is left out because the axes are two-dimensional; o still gets the full scale.
        const bool plain = scale.x == 1.f && scale.y == 1.f;
        if (degrees == 0.f) {
            o = t->localPosition_ + Mul(o, scale);
            if (!plain) {
                ax = {ax.x * scale.x, ax.y * scale.y};
                ay = {ay.x * scale.x, ay.y * scale.y};
            }
            continue;
        }
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        o = t->localPosition_ + RotateBy(Mul(o, scale), c, s);
        ax = {ax.x * scale.x, ax.y * scale.y};
        ay = {ay.x * scale.x, ay.y * scale.y};
        // Both components are built from the old ax before the assignment, so the second one
        // doesn't see a turned x.
        ax = {ax.x * c - ax.y * s, ax.x * s + ax.y * c};
        ay = {ay.x * c - ay.y * s, ay.x * s + ay.y * c};
    }
    origin = o.xy();
    axisX = ax;
    axisY = ay;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    constexpr std::size_t kLevels = 32;
    const Transform* chain[kLevels];
    std::size_t n = 0;
    const Transform* t = this;
    // Collects the chain innermost first, then applies it backwards from the top. In a chain of
    // 40, the 32 lowest are stored, t stops at the 33rd, and the recursive call handles the upper
    // 8 first.
    for (; t != nullptr && n < kLevels; t = t->parent_) chain[n++] = t;
    Vec3 p = t != nullptr ? t->InverseTransformPoint(world) : world;  // a chain deeper still: its top part first
    while (n > 0) p = chain[--n]->ParentPointToLocal(p);
    return p;
}

Vec3 Transform::ParentPointToWorld(Vec3 p) const { return parent_ != nullptr ? parent_->TransformPoint(p) : p; }
Vec3 Transform::WorldToParentPoint(Vec3 w) const { return parent_ != nullptr ? parent_->InverseTransformPoint(w) : w; }

// Read far more often than moved (the drill head, the camera, the handle are each read several times a
// frame): kept until anything along the parent chain changes, which moves ChainStamp.
Vec3 Transform::position() const {
    const std::uint64_t chain = ChainStamp();
    if (chain == worldPositionStamp_ && chain != 0) return worldPosition_;
    worldPosition_ = ParentPointToWorld(localPosition_);
    worldPositionStamp_ = chain;
    return worldPosition_;
}
Vec3 Transform::PointIn(const Transform& ancestor) const {
    // TransformPoint's step for each transform between this one and `ancestor`, innermost first.
    Vec3 p = localPosition_;
    // If `ancestor` isn't on the parent chain, the walk runs to the root and the result is the
    // world position.
    for (const Transform* t = parent_; t != nullptr && t != &ancestor; t = t->parent_)
        p = t->localPosition_ + RotateZ(Mul(p, t->localScale_), t->localEuler_.z);
    return p;
}
void Transform::SetPosition(Vec3 world) { Assign(localPosition_, WorldToParentPoint(world)); }

// Plain sums, not wrapped to a full turn: 350 under a parent at 20 gives 370.
Vec3 Transform::eulerAngles() const {
    return parent_ != nullptr ? parent_->eulerAngles() + localEuler_ : localEuler_;
}
void Transform::SetEulerAngles(Vec3 world) {
    Assign(localEuler_, parent_ != nullptr ? world - parent_->eulerAngles() : world);
}

// Multiplied axis by axis, without regard to turns between the levels.
Vec3 Transform::lossyScale() const { return parent_ != nullptr ? Mul(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    owner_->TouchTreeStructure();
    owner_->TouchTreeActivation();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
    GameObject::TouchStructure();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the chain free of cycles; the upward walks
    // here end only at a null parent.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) return;
    // Read before detaching, while the old parent chain still determines them.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    // Needed even when no local value changes: Assign moves the stamp only for different bits, and
    // DetachFromParent returns early for a root.
    Touch();
    GameObject::TouchStructure();
    if (parent_ != nullptr) parent_->children_.push_back(this);
    owner_->TouchTreeStructure();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3::one();
        // Divides the new parent's scale out: world scale 2 under a parent at 4 is stored as 0.5.
        Assign(localScale_, {worldScale.x * SafeInv(ps.x), worldScale.y * SafeInv(ps.y), worldScale.z * SafeInv(ps.z)});
    }
    // Comes last, so the owner sees the finished tree and the final local values.
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    // Removed first, so `index` counts among the remaining siblings: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A. Sibling order doesn't affect world positions, so the stamp
    // stays.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
    GameObject::TouchStructure();
    owner_->TouchTreeStructure();
}

// The child count is one past the last slot once this child is taken out; the clamp in
// SetSiblingIndex brings it back to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0); }

// When several children share the name, the earliest sibling wins.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace drill
