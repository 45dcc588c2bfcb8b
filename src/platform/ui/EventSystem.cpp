#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/core/Scene.h"
#include "platform/draw/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceRoles.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {

bool HasPointerHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if ((InterfaceRolesOf(*c) & kPointerHandlerRole) != 0 && c->isActiveAndEnabled()) return true;
    return false;
}

bool CatchesPointer(const GameObject& o) {
    for (const auto& c : o.components()) {
        const std::uint8_t roles = InterfaceRolesOf(*c);
        if ((roles & kPointerHandlerRole) != 0 && c->isActiveAndEnabled()) return true;
        if ((roles & kGraphicRole) != 0 && static_cast<const Graphic*>(c.get())->raycastTarget() && c->isActiveAndEnabled())
            return true;
    }
    return false;
}

bool ContainsWorldPoint(const GameObject& o, const RectTransform* rect, Vec3 world) {
    if (rect == nullptr) return false;
    const Vec3 centre = o.transform().position();
    const Vec3 scale = o.transform().lossyScale();
    const float halfW = std::fabs(rect->sizeDelta.x * scale.x) * 0.5f;
    const float halfH = std::fabs(rect->sizeDelta.y * scale.y) * 0.5f;
    return std::fabs(world.x - centre.x) <= halfW && std::fabs(world.y - centre.y) <= halfH;
}

GameObject* HandlerFor(GameObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
        if (HasPointerHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class Call>
void Send(GameObject& target, Call&& call) {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if ((InterfaceRolesOf(*c) & kPointerHandlerRole) == 0 || !c->isActiveAndEnabled()) continue;
        if (PointerHandler* h = PointerHandlerOf(*c)) call(*h);
    }
}

}  // namespace

/// CatchesPointer from the components found when the target was collected, for a target on a catching list:
/// its object is active in the hierarchy (the list is found again whenever that may have changed), so of
/// isActiveAndEnabled only the component's own flags are left to read.
inline bool EventSystem::CatchesPointer(const HitTarget& t) {
    if (t.catcherCount > HitTarget::kCatchers) return drill::CatchesPointer(*t.object);
    for (std::size_t i = 0; i < t.catcherCount; ++i) {
        const Component* c = t.catchers[i];
        const std::uint8_t roles = t.catcherRoles[i];
        if (!c->enabled() || c->destroyed()) continue;
        if ((roles & kPointerHandlerRole) != 0) return true;
        if ((roles & kGraphicRole) != 0 && static_cast<const Graphic*>(c)->raycastTarget()) return true;
    }
    return false;
}

/// CatchesPointer with every component taken as enabled (the object is active).
inline bool EventSystem::CanCatch(const HitTarget& t) {
    const auto can = [](const Component& c, std::uint8_t roles) {
        return !c.destroyed() && ((roles & kPointerHandlerRole) != 0 ||
                                  ((roles & kGraphicRole) != 0 && static_cast<const Graphic&>(c).raycastTarget()));
    };
    if (t.catcherCount > HitTarget::kCatchers)
        return std::any_of(t.object->components().begin(), t.object->components().end(),
                           [&](const auto& c) { return can(*c, InterfaceRolesOf(*c)); });
    for (std::size_t i = 0; i < t.catcherCount; ++i)
        if (can(*t.catchers[i], t.catcherRoles[i])) return true;
    return false;
}

/// Depth-first in sibling order (the order they are drawn in), inactive ones included.
void EventSystem::CollectTargets(const GameObject& o, std::vector<HitTarget>& out) {
    // One look at the components: a hit needs a rectangle, and a pointer handler or a graphic.
    HitTarget t;
    t.object = &o;
    bool rectangle = false;
    std::size_t catchers = 0;
    for (const auto& c : o.components()) {
        const std::uint8_t roles = InterfaceRolesOf(*c);
        if ((roles & kRectTransformRole) != 0) {
            rectangle = true;
            if (t.rect == nullptr && !c->destroyed()) t.rect = static_cast<const RectTransform*>(c.get());
        }
        if ((roles & (kPointerHandlerRole | kGraphicRole)) == 0) continue;
        if (catchers < HitTarget::kCatchers) {
            t.catchers[catchers] = c.get();
            t.catcherRoles[catchers] = roles;
        }
        ++catchers;
    }
    if (!rectangle || catchers == 0) {
        for (const Transform* c : o.transform().children()) CollectTargets(c->gameObject(), out);
        return;
    }
    t.catcherCount = static_cast<std::uint8_t>(std::min<std::size_t>(catchers, HitTarget::kCatchers + 1));
    out.push_back(t);
    for (const Transform* c : o.transform().children()) CollectTargets(c->gameObject(), out);
}

std::vector<EventSystem::CanvasTargets*>& EventSystem::CanvasesInHitOrder() {
    bool reorder = false;
    // Which canvases the loaded scenes hold, looked for again when one may have come, gone or moved (objects
    // and components made and destroyed elsewhere, the world's stones, change nothing here); the lists under
    // each are found again only when its own tree changed.
    if (canvasesFound_ && canvasesVersion_ != GameObject::StructureVersion() && SameCanvases())
        canvasesVersion_ = GameObject::StructureVersion();
    if (canvasesVersion_ != GameObject::StructureVersion() || !canvasesFound_) {
        std::size_t found = 0;
        Engine::Current().ForEachScene([this, &found](const Scene& s) {
            for (const auto& o : s.objects())
                for (const auto& c : o->components())
                    if ((InterfaceRolesOf(*c) & kCanvasRole) != 0) {
                        if (found == canvases_.size()) canvases_.emplace_back();
                        CanvasTargets& entry = canvases_[found++];
                        if (entry.canvas.get() != c.get()) {
                            entry.canvas = static_cast<Canvas*>(c.get());
                            entry.root = nullptr;
                        }
                    }
        });
        canvases_.resize(found);
        for (CanvasTargets& entry : canvases_) entry.live = entry.canvas.get();
        canvasesVersion_ = GameObject::StructureVersion();
        canvasSet_ = Canvas::SetVersion();
        sceneMoves_ = GameObject::SceneMoveVersion();
        canvasesFound_ = true;
        reorder = true;  // hitOrder_ points into canvases_
    }
    for (CanvasTargets& entry : canvases_) {
        const Canvas* canvas = entry.live;
        if (canvas == nullptr) {
            entry.targets.clear();
            entry.catching.clear();
            entry.root = nullptr;
            continue;
        }
        const GameObject& root = canvas->gameObject().Root();
        if (entry.root != &root || entry.rootStructure != root.treeStructureVersion()) {
            // The lists are filled again in place, so that their room is kept from one structure to the next.
            entry.targets.clear();
            CollectTargets(canvas->gameObject(), entry.targets);
            entry.catching.reserve(entry.targets.size());
            entry.root = &root;
            entry.rootStructure = root.treeStructureVersion();
            entry.rootActivation = 0;
        }
        if (entry.rootActivation == 0 || entry.raycastTargets != Graphic::RaycastTargetVersion()) {
            entry.catchable.clear();
            // A target without a live rectangle can catch nothing (it is found again when one is added).
            for (std::size_t i = 0; i < entry.targets.size(); ++i)
                if (entry.targets[i].rect != nullptr && CanCatch(entry.targets[i]))
                    entry.catchable.push_back(static_cast<std::uint32_t>(i));
        }
        if (entry.rootActivation != root.treeActivationVersion() ||
            entry.raycastTargets != Graphic::RaycastTargetVersion()) {
            FindCatching(entry);
            entry.rootActivation = root.treeActivationVersion();
            entry.raycastTargets = Graphic::RaycastTargetVersion();
            reorder = true;  // the canvas itself may have been shown or hidden
        }
    }
    // A sorting order is a plain setting that may change at any time: sorted again when one did.
    for (std::size_t i = 0; i < hitOrder_.size() && !reorder; ++i) {
        const Canvas* c = hitOrder_[i]->live;
        reorder = c == nullptr || c->sortingOrder != hitOrderSorting_[i];
    }
    if (reorder) SortHitOrder();
    return hitOrder_;
}

bool EventSystem::SameCanvases() const {
    if (canvasSet_ != Canvas::SetVersion() || sceneMoves_ != GameObject::SceneMoveVersion()) return false;
    for (const CanvasTargets& entry : canvases_) {
        const Canvas* c = entry.canvas.get();  // checked: it may have been destroyed since
        if (c == nullptr || c != entry.live) return false;
    }
    return true;
}

void EventSystem::FindCatching(CanvasTargets& t) {
    t.catching.clear();
    for (const std::uint32_t i : t.catchable)
        if (t.targets[i].object->activeInHierarchy()) t.catching.push_back(i);
}

void EventSystem::SortHitOrder() {
    hitOrder_.clear();
    for (CanvasTargets& t : canvases_)
        if (const Canvas* c = t.live; c != nullptr && c->gameObject().activeInHierarchy()) hitOrder_.push_back(&t);
    // Stable by sorting order; an insertion sort, as there are only a few (and it allocates nothing).
    const auto order = [](const CanvasTargets* t) { return t->live->sortingOrder; };
    for (std::size_t i = 1; i < hitOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && order(hitOrder_[j]) < order(hitOrder_[j - 1]); --j)
            std::swap(hitOrder_[j], hitOrder_[j - 1]);
    hitOrderSorting_.clear();
    for (const CanvasTargets* t : hitOrder_) hitOrderSorting_.push_back(order(t));
}

// ContainsWorldPoint with the target's centre and scale worked out from what was kept of them: the same
// numbers, as PointIn and the canvas's TransformPoint make position() to the bit, and the scale is kept only
// while everything it is the product of stands.
inline bool EventSystem::Contains(HitTarget& t, const CanvasPlace& canvas, Vec3 world) {
    const Transform& transform = t.object->transform();
    if (&transform == canvas.transform) return ContainsWorldPoint(*t.object, t.rect, world);
    if (const std::uint64_t stamp = transform.ChainStampBelow(*canvas.transform); stamp != t.placeStamp) {
        t.canvasPoint = transform.PointIn(*canvas.transform);
        t.placeStamp = stamp;
        t.scaleKept = false;
    }
    if (!t.scaleKept || std::memcmp(&t.canvasScale, &canvas.scale, sizeof(Vec3)) != 0) {
        t.scale = transform.lossyScale();
        t.canvasScale = canvas.scale;
        t.scaleKept = true;
    }
    // TransformPoint's own arithmetic for a root without a turn (only x and y are compared).
    const float x = canvas.plain ? canvas.position.x + t.canvasPoint.x * canvas.localScale.x
                                 : canvas.transform->TransformPoint(t.canvasPoint).x;
    const float y = canvas.plain ? canvas.position.y + t.canvasPoint.y * canvas.localScale.y
                                 : canvas.transform->TransformPoint(t.canvasPoint).y;
    const float halfW = std::fabs(t.rect->sizeDelta.x * t.scale.x) * 0.5f;
    const float halfH = std::fabs(t.rect->sizeDelta.y * t.scale.y) * 0.5f;
    return std::fabs(world.x - x) <= halfW && std::fabs(world.y - y) <= halfH;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    const GameObject* hit = nullptr;
    for (CanvasTargets* entry : Engine::Current().eventSystem().CanvasesInHitOrder()) {
        Canvas* canvas = entry->live;
        canvas->SyncToCamera();
        if (entry->catching.empty()) continue;
        const Camera* cam = canvas->ViewCamera();
        if (cam == nullptr) continue;
        const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        const Transform& transform = canvas->transform();
        CanvasPlace place{&transform, transform.lossyScale(),
                          transform.parent() == nullptr && transform.localEulerAngles().z == 0.f,
                          transform.localPosition(), transform.localScale()};
        // The front-most element is the last one drawn that catches the point: search from the back, among
        // those that can catch at all.
        for (auto it = entry->catching.rbegin(); it != entry->catching.rend(); ++it) {
            HitTarget& t = entry->targets[*it];
            if (CatchesPointer(t) && Contains(t, place, world) && CanvasGroup::BlocksRaycastsAt(*t.object)) {
                hit = t.object;
                break;
            }
        }
    }
    return const_cast<GameObject*>(hit);
}

GameObject* EventSystem::HandlerAt(Vec2 screen) { return HandlerFor(Raycast(screen)); }

Canvas* EventSystem::CanvasOf(const GameObject& object) {
    struct Kept {
        const GameObject* object = nullptr;
        const GameObject* root = nullptr;
        std::uint64_t structure = 0;  // the root's tree structure version
        Canvas* canvas = nullptr;
    };
    // A canvas above the object is in its tree: removing it, or moving the object, moves that tree's version.
    static Kept kept;
    const GameObject& root = object.Root();
    if (kept.object != &object || kept.root != &root || kept.structure != root.treeStructureVersion())
        kept = {&object, &root, root.treeStructureVersion(), CanvasAbove(object)};
    return kept.canvas;
}

Vec2 EventSystem::ScreenPointOf(const GameObject& object) {
    const Canvas* canvas = CanvasOf(object);
    const Camera* cam = canvas != nullptr ? canvas->ViewCamera() : Camera::main();
    if (cam == nullptr) return {};
    const Vec3 s = cam->WorldToScreenPoint(object.transform().position());
    return {s.x, s.y};
}

bool EventSystem::MayAcceptTaps(const GameObject& object) {
    if (!object.activeInHierarchy() || !CanvasGroup::TakesTapsAt(object)) return false;
    const auto* b = FirstWithRole<const Button>(object, kButtonRole);
    return b == nullptr || b->interactable;
}

void EventSystem::PlaceCanvases() {
    for (const CanvasTargets* entry : Engine::Current().eventSystem().CanvasesInHitOrder())
        entry->live->SyncToCamera();
}

bool EventSystem::AcceptsTaps(const GameObject& object) {
    if (!MayAcceptTaps(object)) return false;
    GameObject* receiver = HandlerAt(ScreenPointOf(object));
    return receiver != nullptr && (receiver == &object || receiver->transform().IsChildOf(object.transform()) ||
                                   object.transform().IsChildOf(receiver->transform()));
}

bool EventSystem::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void EventSystem::DispatchInput() {
    keysDown_.clear();
    keysDown_.swap(keyQueue_);
    bool dragged = false;
    if (!queue_.empty()) {
        scratch_.clear();
        scratch_.swap(queue_);
        for (const PointerInput& input : scratch_) {
            Handle(input);
            dragged = dragged || input.action == PointerAction::Move;
        }
        scratch_.clear();
    }
    // A finger held still after a drag: the same drag again, unless the game stands still (paused).
    const Engine* engine = Engine::TryCurrent();
    if (dragged || !dragging_ || (engine != nullptr && engine->paused())) return;
    if (GameObject* target = pressed_.get()) {
        PointerEventData e{pointer_, pressPosition_};
        Send(*target, [&](PointerHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Forget(const GameObject& object) {
    if (pressed_.get() != &object) return;
    pressed_.reset();
    dragging_ = false;
    inside_ = false;
}

void EventSystem::Handle(const PointerInput& input) {
    PointerEventData e{input.position, pressPosition_};
    pointer_ = input.position;
    switch (input.action) {
        case PointerAction::Down: {
            // A press while another is held (one pointer only): the held element is released first, so nothing
            // stays pressed forever.
            if (GameObject* held = pressed_.get()) {
                pressed_.reset();
                Send(*held, [&](PointerHandler& h) { h.OnPointerUp(e); });
            }
            pressPosition_ = input.position;
            e.pressPosition = input.position;
            GameObject* target = HandlerAt(input.position);
            pressed_ = target;
            inside_ = target != nullptr;
            dragging_ = false;
            if (target != nullptr) Send(*target, [&](PointerHandler& h) { h.OnPointerDown(e); });
            break;
        }
        case PointerAction::Move: {
            GameObject* target = pressed_.get();
            if (target == nullptr) break;
            dragging_ = true;
            Send(*target, [&](PointerHandler& h) { h.OnDrag(e); });
            if (inside_ && HandlerAt(input.position) != target) {
                inside_ = false;
                if (GameObject* still = pressed_.get()) Send(*still, [&](PointerHandler& h) { h.OnPointerExit(e); });
            }
            break;
        }
        case PointerAction::Up: {
            GameObject* target = pressed_.get();
            pressed_.reset();
            dragging_ = false;
            if (target == nullptr) break;
            Send(*target, [&](PointerHandler& h) { h.OnPointerUp(e); });
            if (target->IsAlive() && HandlerAt(input.position) == target)
                Send(*target, [&](PointerHandler& h) { h.OnPointerClick(e); });
            break;
        }
    }
}

}  // namespace drill
