#include "platform/contacts/Contacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/contacts/Collider2D.h"
#include "platform/Engine.h"
#include "platform/contacts/Rigidbody2D.h"

namespace drill {
namespace {
// Outlines thinner than this (in square world units, doubled) have no inside to overlap with.
constexpr float kMinTwiceArea = 1e-12f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Twice the signed area of an outline (shoelace formula).
float TwiceArea(const Vec2* p, std::uint32_t n) {
    float sum = 0.f;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

/// True when an edge normal of `a` separates the two convex outlines (touching counts as separated).
bool SeparatedByEdgeOf(const Vec2* a, std::uint32_t na, const Vec2* b, std::uint32_t nb) {
    for (std::uint32_t i = 0; i < na; ++i) {
        const Vec2 e = a[(i + 1) % na] - a[i];
        const Vec2 axis{-e.y, e.x};
        if (axis.x == 0.f && axis.y == 0.f) continue;  // a repeated point (or a shape scaled to nothing)
        float minA = Dot(a[0], axis), maxA = minA;
        for (std::uint32_t k = 1; k < na; ++k) {
            const float d = Dot(a[k], axis);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        float minB = Dot(b[0], axis), maxB = minB;
        for (std::uint32_t k = 1; k < nb; ++k) {
            const float d = Dot(b[k], axis);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        if (maxA <= minB || maxB <= minA) return true;
    }
    return false;
}

bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }

bool Before(const auto& x, const auto& y) { return x.keyA < y.keyA || (x.keyA == y.keyA && x.keyB < y.keyB); }
}  // namespace

// --- registration (from the shapes' and bodies' enable / disable hooks) ---

void Collider2D::OnEnable() { Engine::Current().contacts().Attach(*this); }
void Collider2D::OnDisable() { Engine::Current().contacts().Detach(*this); }
void Rigidbody2D::OnEnable() { Engine::Current().contacts().AttachBody(*this); }
void Rigidbody2D::OnDisable() { Engine::Current().contacts().DetachBody(*this); }

void ContactWorld::Attach(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.emplace_back(&collider);
}

void ContactWorld::Detach(Collider2D& collider) {
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return r == &collider; });
    for (const Contact& c : contacts_)
        if ((c.a == &collider || c.b == &collider) && c.trigger) Queue(EventKind::TriggerExit, c);
    std::erase_if(contacts_, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
    Flush();
}

void ContactWorld::AttachBody(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.emplace_back(&body);
    ++bodiesVersion_;
}

// Pairs that only this body made testable end at the next step, when they are no longer found.
void ContactWorld::DetachBody(Rigidbody2D& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r == &body; });
    ++bodiesVersion_;
}

// --- the step ---

const Rigidbody2D* ContactWorld::BodyOf(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        for (const Ref<Rigidbody2D>& r : bodies_)
            if (const Rigidbody2D* b = r.get(); b != nullptr && &b->gameObject() == &t->gameObject()) return b;
    return nullptr;
}

bool ContactWorld::PlacementCurrent(const Collider2D& c) const {
    const Collider2D::Placement& p = c.placed_;
    return p.valid && p.chainStamp == c.transform().ChainStamp() && p.bodiesVersion == bodiesVersion_ &&
           p.outlineVersion == c.outlineVersion_ && SameBits(p.offset, c.offset) && SameBits(p.size, c.OutlineSize());
}

void ContactWorld::Place(Collider2D& c) {
    Collider2D::Placement& p = c.placed_;
    const Transform& t = c.transform();
    p.valid = true;
    p.chainStamp = t.ChainStamp();
    p.bodiesVersion = bodiesVersion_;
    p.outlineVersion = c.outlineVersion_;
    p.offset = c.offset;
    p.size = c.OutlineSize();
    p.body = BodyOf(c.gameObject());
    p.points.clear();
    c.AppendLocalOutline(p.points);
    if (p.points.size() < 3) {
        p.points.clear();
        return;
    }
    // The transform chain is affine, so three mapped points give it for the whole outline.
    const Vec2 o = t.TransformPoint({0.f, 0.f, 0.f}).xy();
    const Vec2 ax = t.TransformPoint({1.f, 0.f, 0.f}).xy() - o;
    const Vec2 ay = t.TransformPoint({0.f, 1.f, 0.f}).xy() - o;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        const Vec2 l = p.points[i];
        const Vec2 w = o + ax * l.x + ay * l.y;
        p.points[i] = w;
        if (i == 0) p.min = p.max = w;
        p.min = {std::min(p.min.x, w.x), std::min(p.min.y, w.y)};
        p.max = {std::max(p.max.x, w.x), std::max(p.max.y, w.y)};
    }
    const auto count = static_cast<std::uint32_t>(p.points.size());
    if (std::fabs(TwiceArea(p.points.data(), count)) <= kMinTwiceArea) p.points.clear();  // touches nothing
}

void ContactWorld::BuildShapes() {
    shapes_.clear();
    moving_.clear();
    for (const Ref<Collider2D>& r : colliders_) {
        Collider2D* c = r.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        if (!PlacementCurrent(*c)) Place(*c);
        const Collider2D::Placement& p = c->placed_;
        if (p.points.empty()) continue;  // scaled or sized to nothing: touches nothing
        Shape s;
        s.collider = c;
        s.body = p.body;
        s.points = p.points.data();
        s.count = static_cast<std::uint32_t>(p.points.size());
        s.min = p.min;
        s.max = p.max;
        if (s.body != nullptr) moving_.push_back(static_cast<std::uint32_t>(shapes_.size()));
        shapes_.push_back(s);
    }
}

bool ContactWorld::Overlap(const Shape& a, const Shape& b) const {
    if (a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y) return false;
    return !SeparatedByEdgeOf(a.points, a.count, b.points, b.count) &&
           !SeparatedByEdgeOf(b.points, b.count, a.points, a.count);
}

void ContactWorld::Step() {
    if (flushing_) return;  // a contact hook stepping the engine again: the running delivery finishes first
    BuildShapes();

    overlaps_.clear();
    pairsTested_ = 0;
    for (const std::uint32_t mi : moving_) {
        const Shape& d = shapes_[mi];
        for (std::uint32_t j = 0; j < shapes_.size(); ++j) {
            const Shape& s = shapes_[j];
            // Two bodies meet once (from the first of them); shapes of one body never meet.
            if (j == mi || (s.body != nullptr && (s.body == d.body || j < mi))) continue;
            ++pairsTested_;
            if (!Overlap(d, s)) continue;
            const bool dFirst = d.collider->serial() < s.collider->serial();
            Contact c;
            c.a = dFirst ? d.collider : s.collider;
            c.b = dFirst ? s.collider : d.collider;
            c.keyA = c.a->serial();
            c.keyB = c.b->serial();
            c.trigger = d.collider->isTrigger || s.collider->isTrigger;
            overlaps_.push_back(c);
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end(), [](const Contact& x, const Contact& y) { return Before(x, y); });

    // Merge the sorted previous and current pairs: only in the previous = exit, only in the current = enter.
    enters_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < overlaps_.size()) {
        if (j == overlaps_.size() || (i < contacts_.size() && Before(contacts_[i], overlaps_[j]))) {
            if (contacts_[i].trigger) Queue(EventKind::TriggerExit, contacts_[i]);
            ++i;
        } else if (i == contacts_.size() || Before(overlaps_[j], contacts_[i])) {
            enters_.push_back(overlaps_[j]);
            ++j;
        } else {
            overlaps_[j].trigger = contacts_[i].trigger;  // a pair ends as the kind it began as
            ++i;
            ++j;
        }
    }
    contacts_.swap(overlaps_);
    for (const Contact& c : enters_) Queue(c.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, c);
    Flush();
}

bool ContactWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        return (c.a == &a && c.b == &b) || (c.a == &b && c.b == &a);
    });
}

// --- delivery ---

void ContactWorld::Queue(EventKind kind, const Contact& c) {
    GameObject* a = &c.a->gameObject();
    GameObject* b = &c.b->gameObject();
    queue_.push_back({kind, Ref<GameObject>(a), Ref<GameObject>(b), a, b});
}

void ContactWorld::Flush() {
    if (flushing_) return;
    struct Guard {
        ContactWorld& w;
        ~Guard() {
            w.flushing_ = false;
            w.queue_.clear();
        }
    };
    flushing_ = true;
    Guard guard{*this};
    // By index and by copy: hooks may queue more events, which grows the queue.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Event e = queue_[i];
        if (e.a) Notify(e.kind, e.rawA, *e.rawB);
        if (e.b) Notify(e.kind, e.rawB, *e.rawA);
    }
}

void ContactWorld::Notify(EventKind kind, GameObject* self, GameObject& other) {
    // A snapshot of checked references: hooks may add or destroy components of this object.
    receivers_.clear();
    for (const auto& c : self->components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& r : receivers_) {
        Component* c = r.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::TriggerEnter: c->OnTriggerEnter2D(other); break;
            case EventKind::TriggerExit: c->OnTriggerExit2D(other); break;
            case EventKind::CollisionEnter: c->OnCollisionEnter2D(other); break;
        }
    }
}

}  // namespace drill
