#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace drill {

class GameObject;

/// Every game object has exactly one transform. In 2D only the z rotation turns children; x and y
/// rotations are kept as given (an effect may be tilted) but do not move children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) { Touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
    [[nodiscard]] Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { Assign(localEuler_, e); }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Assign(localScale_, s); }

    /// World position.
    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation as Euler angles in degrees (the sum along the parent chain).
    [[nodiscard]] Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// Scale in the world (the product along the parent chain).
    [[nodiscard]] Vec3 lossyScale() const;
    /// Moves by a world offset.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    /// Local point → world point.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    /// TransformPoint of each of `count` points, in place: the same arithmetic, with each transform's rotation
    /// along the chain worked out once for all of them.
    void TransformPoints(Vec3* points, std::size_t count) const;
    /// The world position of the local origin (the same arithmetic as TransformPoint of it) and where the chain's
    /// turning and scaling alone take the local unit axes: local (x, y) lies at about origin + x * axisX +
    /// y * axisY, up to rounding.
    void WorldFrame(Vec2& origin, Vec2& axisX, Vec2& axisY) const;
    /// World point → local point of this transform.
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    /// Index among the parent's children (the draw order of interface elements).
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// The direct child with this name, or nullptr.
    [[nodiscard]] Transform* Find(std::string_view childName) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    /// Changes whenever this transform's position, rotation, scale or parent changes. Stamps come from one
    /// counter for all transforms, so ChainStamp (the largest along the parent chain) changes whenever
    /// anything that moves this transform in the world changes: a cache of world geometry keys on it.
    [[nodiscard]] std::uint64_t stamp() const { return stamp_; }
    [[nodiscard]] std::uint64_t ChainStamp() const {
        std::uint64_t stamp = stamp_;
        for (const Transform* t = parent_; t != nullptr; t = t->parent_) stamp = t->stamp_ > stamp ? t->stamp_ : stamp;
        return stamp;
    }
    /// ChainStamp without `ancestor` and what lies above it: the largest stamp from this transform up to the
    /// one below `ancestor` on its parent chain. What PointIn gives stays the same while it does.
    [[nodiscard]] std::uint64_t ChainStampBelow(const Transform& ancestor) const {
        std::uint64_t stamp = 0;
        for (const Transform* t = this; t != nullptr && t != &ancestor; t = t->parent_)
            stamp = t->stamp_ > stamp ? t->stamp_ : stamp;
        return stamp;
    }
    /// This transform's place in the space of `ancestor`, a transform above it: `ancestor.TransformPoint` of it
    /// is position(), to the bit (the same steps in the same order), so a reader that keeps it needs only the
    /// ancestor's own step when only the ancestor and what lies above it moved.
    [[nodiscard]] Vec3 PointIn(const Transform& ancestor) const;
    /// Marks this transform as one that kept world geometry depends on (the contact world's resting shapes):
    /// from then on each of its changes also moves WatchedChanges(). A mark is never taken back; a needless
    /// one only costs a look at the geometry.
    void Watch() { watched_ = true; }
    /// Counts changes of watched transforms: while it stands still, no watched transform has moved.
    [[nodiscard]] static std::uint64_t WatchedChanges() { return watchedChanges_; }

private:
    friend class GameObject;
    [[nodiscard]] Vec3 ParentPointToWorld(Vec3 p) const;
    [[nodiscard]] Vec3 WorldToParentPoint(Vec3 w) const;
    /// A point in the parent's space → this transform's local space (this transform's own step of the inverse).
    [[nodiscard]] Vec3 ParentPointToLocal(Vec3 inParent) const;
    void DetachFromParent();
    void Touch() {
        stamp_ = ++lastStamp_;
        if (watched_) ++watchedChanges_;
    }
    /// Stores a local value; the stamp moves only when the bits change.
    void Assign(Vec3& field, Vec3 value) {
        if (std::memcmp(&field, &value, sizeof(Vec3)) != 0) Touch();
        field = value;
    }

    static inline std::uint64_t lastStamp_ = 0;
    static inline std::uint64_t watchedChanges_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.f, 1.f, 1.f};
    std::uint64_t stamp_ = 0;
    bool watched_ = false;
    // The world position as position() last worked it out, and the ChainStamp it was worked out at (0: none).
    mutable Vec3 worldPosition_{};
    mutable std::uint64_t worldPositionStamp_ = 0;
};

}  // namespace drill
