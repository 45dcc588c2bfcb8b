#include "platform/contacts/Contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/contacts/Collider2D.h"
#include "platform/Engine.h"
#include "platform/contacts/Rigidbody2D.h"

namespace drill {
namespace {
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
    indexStale_ = true;
}

void ContactWorld::Detach(Collider2D& collider) {
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return r == &collider; });
    DropFromIndex(collider);
    for (const Contact& c : contacts_)
        if ((c.a == &collider || c.b == &collider) && c.trigger) Queue(EventKind::TriggerExit, c);
    std::erase_if(contacts_, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
    Flush();
}

void ContactWorld::AttachBody(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.emplace_back(&body);
    ++bodiesVersion_;
    indexStale_ = true;
}

// Pairs that only this body made testable end at the next step, when they are no longer found.
void ContactWorld::DetachBody(Rigidbody2D& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r == &body; });
    ++bodiesVersion_;
    indexStale_ = true;
}

// --- the step ---

const Rigidbody2D* ContactWorld::BodyOf(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        for (const Ref<Rigidbody2D>& r : bodies_)
            if (const Rigidbody2D* b = r.get(); b != nullptr && &b->gameObject() == &t->gameObject()) return b;
    return nullptr;
}

inline bool ContactWorld::PlacementCurrent(const Collider2D& c) const {
    const Collider2D::Placement& p = c.placed_;
    return p.valid && p.chainStamp == c.transform().ChainStamp() && p.bodiesVersion == bodiesVersion_ &&
           p.outlineVersion == c.outlineVersion_;
}

void ContactWorld::Place(Collider2D& c) {
    Collider2D::Placement& p = c.placed_;
    const Transform& t = c.transform();
    p.valid = true;
    p.chainStamp = t.ChainStamp();
    p.bodiesVersion = bodiesVersion_;
    p.outlineVersion = c.outlineVersion_;
    // The body above the shape changes only with the bodies or the hierarchy.
    if (p.bodyBodies != bodiesVersion_ || p.bodyStructure != GameObject::StructureVersion()) {
        p.body = BodyOf(c.gameObject());
        p.bodyBodies = bodiesVersion_;
        p.bodyStructure = GameObject::StructureVersion();
    }
    // The local outline changes only with the outline: a shape that moves keeps it.
    if (!p.localValid || p.localVersion != c.outlineVersion_) {
        p.local.clear();
        c.AppendLocalOutline(p.local);
        p.localVersion = c.outlineVersion_;
        p.localValid = true;
        p.outline.ForgetShape();
    }
    if (p.local.size() < 3) {
        p.outline.Clear();
        return;
    }
    // The transform chain is affine: its origin and its turning and scaling give it for the whole outline (the
    // latter stand still while the shape only moves, and the outline keeps its shape).
    Vec2 origin, axisX, axisY;
    t.WorldFrame(origin, axisX, axisY);
    p.outline.Place(p.local, origin, axisX, axisY);
}

// A resting shape leaving (a broken stone) takes only its own entry out: the index without it finds the same
// pairs as one built again, and a drilling frame that breaks a stone does not build the whole index again. A
// moving shape leaving, or one the index does not list, marks the index for building again.
void ContactWorld::DropFromIndex(const Collider2D& collider) {
    if (indexStale_) return;
    if (std::find(moving_.begin(), moving_.end(), &collider) == moving_.end()) {
        const auto entry =
            std::find_if(resting_.begin(), resting_.end(), [&](const Resting& e) { return e.shape == &collider; });
        if (entry != resting_.end()) {
            // A box that lies beyond every other, so the step's box test passes it by without another check.
            constexpr float kFar = std::numeric_limits<float>::infinity();
            entry->min = {kFar, kFar};
            entry->max = {-kFar, -kFar};
            entry->shape = nullptr;
            return;
        }
    }
    indexStale_ = true;
}

bool ContactWorld::IndexStale() const {
    return indexStale_ || indexWatchedChanges_ != Transform::WatchedChanges() ||
           indexOutlineChanges_ != Collider2D::outlineChanges_;
}

void ContactWorld::BuildIndex() {
    moving_.clear();
    resting_.clear();
    for (const Ref<Collider2D>& r : colliders_) {
        Collider2D* c = r.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        if (!PlacementCurrent(*c)) Place(*c);
        if (c->placed_.body != nullptr) {
            moving_.push_back(c);
            continue;
        }
        // Whatever moves this shape now moves the watched count, and the index is built again.
        for (Transform* t = &c->transform(); t != nullptr; t = t->parent()) t->Watch();
        if (c->placed_.outline.empty()) continue;  // scaled or sized to nothing: touches nothing
        resting_.push_back({c->placed_.outline.min(), c->placed_.outline.max(), c, 0});
    }
    indexStale_ = false;
    indexWatchedChanges_ = Transform::WatchedChanges();
    indexOutlineChanges_ = Collider2D::outlineChanges_;

    // Bands of equal height between the lowest bottom and the highest top, about one per shape (at most 64);
    // each shape is listed in every band it reaches into.
    bandBottom_ = bandTop_ = 0.f;
    for (std::size_t i = 0; i < resting_.size(); ++i) {
        bandBottom_ = i == 0 ? resting_[i].min.y : std::min(bandBottom_, resting_[i].min.y);
        bandTop_ = i == 0 ? resting_[i].max.y : std::max(bandTop_, resting_[i].max.y);
    }
    const auto bands = static_cast<std::uint32_t>(std::clamp<std::size_t>(resting_.size(), 1, 64));
    bandsPerUnit_ = bandTop_ > bandBottom_ ? static_cast<float>(bands) / (bandTop_ - bandBottom_) : 0.f;
    bandStart_.assign(bands + 1, 0);
    for (Resting& e : resting_) {
        e.firstBand = BandOf(e.min.y);
        for (std::uint32_t b = e.firstBand, last = BandOf(e.max.y); b <= last; ++b) ++bandStart_[b + 1];
    }
    for (std::uint32_t b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
    bandEntries_.resize(bandStart_[bands]);
    // Each band's start moves up as it is filled, ending at the next band's start; then they move back.
    for (std::uint32_t i = 0; i < resting_.size(); ++i)
        for (std::uint32_t b = resting_[i].firstBand, last = BandOf(resting_[i].max.y); b <= last; ++b)
            bandEntries_[bandStart_[b]++] = i;
    for (std::uint32_t b = bands; b > 0; --b) bandStart_[b] = bandStart_[b - 1];
    bandStart_[0] = 0;
}

std::uint32_t ContactWorld::BandOf(float y) const {
    const auto last = static_cast<std::uint32_t>(bandStart_.size() - 2);
    const float band = (y - bandBottom_) * bandsPerUnit_;
    if (!(band > 0.f)) return 0;  // below the lowest shape, or a single band (NaN lands here too)
    return band >= static_cast<float>(last) ? last : static_cast<std::uint32_t>(band);
}

bool ContactWorld::PlaceMovingShapes() {
    for (Collider2D* c : moving_) {
        if (PlacementCurrent(*c)) continue;
        Place(*c);
        if (c->placed_.body == nullptr) return false;
    }
    return true;
}

inline void ContactWorld::TestPair(Collider2D& d, Collider2D& s) {
    ++pairsTested_;
    if (!PlacedOutline::Overlap(d.placed_.outline, s.placed_.outline)) return;
    const bool dFirst = d.serial() < s.serial();
    Contact c;
    c.a = dFirst ? &d : &s;
    c.b = dFirst ? &s : &d;
    c.keyA = c.a->serial();
    c.keyB = c.b->serial();
    c.trigger = d.isTrigger || s.isTrigger;
    overlaps_.push_back(c);
}

void ContactWorld::Step() {
    if (flushing_) return;  // a contact hook stepping the engine again: the running delivery finishes first
    if (IndexStale()) BuildIndex();
    if (!PlaceMovingShapes()) BuildIndex();

    overlaps_.clear();
    pairsTested_ = 0;
    for (std::size_t mi = 0; mi < moving_.size(); ++mi) {
        Collider2D& d = *moving_[mi];
        const PlacedOutline& dp = d.placed_.outline;
        if (dp.empty()) continue;  // scaled or sized to nothing: touches nothing
        const Vec2 dMin = dp.min(), dMax = dp.max();
        // Two bodies meet once (from the first of them); shapes of one body never meet.
        for (std::size_t j = mi + 1; j < moving_.size(); ++j) {
            Collider2D& s = *moving_[j];
            if (s.placed_.body != d.placed_.body && !s.placed_.outline.empty()) TestPair(d, s);
        }
        if (resting_.empty() || dMax.y <= bandBottom_ || bandTop_ <= dMin.y) continue;
        // A resting shape listed in several of the bands looked at is tested in the first of them only.
        const std::uint32_t firstBand = BandOf(dMin.y), lastBand = BandOf(dMax.y);
        for (std::uint32_t b = firstBand; b <= lastBand; ++b) {
            for (std::uint32_t k = bandStart_[b], end = bandStart_[b + 1]; k < end; ++k) {
                const Resting& e = resting_[bandEntries_[k]];
                if (std::max(e.firstBand, firstBand) != b) continue;
                if (e.max.x <= dMin.x || dMax.x <= e.min.x || e.max.y <= dMin.y || dMax.y <= e.min.y) {
                    ++pairsTested_;
                    continue;
                }
                TestPair(d, *e.shape);
            }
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
    if (flushing_ || queue_.empty()) return;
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
    // A snapshot of checked references: hooks may add or destroy components of this object. Only components
    // whose type overrides a contact hook are in it: the others' hooks do nothing.
    receivers_.clear();
    for (const auto& c : self->components())
        if (c->hasContactHooks()) receivers_.emplace_back(c.get());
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
