#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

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

/// CatchesPointer from the components found when the target was collected.
inline bool EventSystem::CatchesPointer(const HitTarget& t) {
    if (t.catcherCount > HitTarget::kCatchers) return drill::CatchesPointer(*t.object);
    for (std::size_t i = 0; i < t.catcherCount; ++i) {
        const Component* c = t.catchers[i];
        const std::uint8_t roles = t.catcherRoles[i];
        if ((roles & kPointerHandlerRole) != 0 && c->isActiveAndEnabled()) return true;
        if ((roles & kGraphicRole) != 0 && static_cast<const Graphic*>(c)->raycastTarget() && c->isActiveAndEnabled())
            return true;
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
    const std::size_t index = out.size() - 1;
    for (const Transform* c : o.transform().children()) CollectTargets(c->gameObject(), out);
    out[index].subtreeEnd = static_cast<std::uint32_t>(out.size());
}

const std::vector<const EventSystem::CanvasTargets*>& EventSystem::CanvasesInHitOrder() {
    // The canvases of the loaded scenes and what can be hit under each, found again only when objects or
    // components came or went, or were re-parented or re-ordered.
    if (canvasesVersion_ != GameObject::StructureVersion() || !canvasesFound_) {
        // The lists are filled again in place, so that their room is kept from one structure to the next.
        std::size_t found = 0;
        Engine::Current().ForEachScene([this, &found](const Scene& s) {
            for (const auto& o : s.objects())
                for (const auto& c : o->components())
                    if ((InterfaceRolesOf(*c) & kCanvasRole) != 0) {
                        if (found == canvases_.size()) canvases_.emplace_back();
                        CanvasTargets& entry = canvases_[found++];
                        entry.canvas = static_cast<Canvas*>(c.get());
                        entry.targets.clear();
                        CollectTargets(*o, entry.targets);
                        entry.catching.reserve(entry.targets.size());
                    }
        });
        canvases_.resize(found);
        canvasesVersion_ = GameObject::StructureVersion();
        canvasesFound_ = true;
        catchingFound_ = false;
    }
    if (catchingActivation_ != GameObject::ActivationVersion() ||
        catchingRaycastTargets_ != Graphic::RaycastTargetVersion() || !catchingFound_)
        FindCatching();
    // A sorting order is a plain setting that may change at any time: sorted again when one did.
    bool sorted = true;
    for (std::size_t i = 0; i < hitOrder_.size() && sorted; ++i) {
        const Canvas* c = hitOrder_[i]->canvas.get();
        sorted = c != nullptr && c->sortingOrder == hitOrderSorting_[i];
    }
    if (!sorted) FindCatching();
    return hitOrder_;
}

void EventSystem::FindCatching() {
    hitOrder_.clear();
    for (CanvasTargets& t : canvases_) {
        t.catching.clear();
        for (std::size_t i = 0; i < t.targets.size();) {
            const HitTarget& target = t.targets[i];
            if (!target.object->activeInHierarchy()) {
                i = target.subtreeEnd;  // everything under an inactive object is inactive
                continue;
            }
            if (CanCatch(target)) t.catching.push_back(static_cast<std::uint32_t>(i));
            ++i;
        }
        if (const Canvas* c = t.canvas.get(); c != nullptr && c->gameObject().activeInHierarchy()) hitOrder_.push_back(&t);
    }
    // Stable by sorting order; an insertion sort, as there are only a few (and it allocates nothing).
    const auto order = [](const CanvasTargets* t) { return t->canvas.get()->sortingOrder; };
    for (std::size_t i = 1; i < hitOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && order(hitOrder_[j]) < order(hitOrder_[j - 1]); --j)
            std::swap(hitOrder_[j], hitOrder_[j - 1]);
    hitOrderSorting_.clear();
    for (const CanvasTargets* t : hitOrder_) hitOrderSorting_.push_back(order(t));
    catchingActivation_ = GameObject::ActivationVersion();
    catchingRaycastTargets_ = Graphic::RaycastTargetVersion();
    catchingFound_ = true;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    const GameObject* hit = nullptr;
    for (const CanvasTargets* entry : Engine::Current().eventSystem().CanvasesInHitOrder()) {
        Canvas* canvas = entry->canvas.get();
        canvas->SyncToCamera();
        if (entry->catching.empty()) continue;
        const Camera* cam = canvas->ViewCamera();
        if (cam == nullptr) continue;
        const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        // The front-most element is the last one drawn that catches the point: search from the back, among
        // those that can catch at all.
        for (auto it = entry->catching.rbegin(); it != entry->catching.rend(); ++it) {
            const HitTarget& t = entry->targets[*it];
            const GameObject& o = *t.object;
            if (CatchesPointer(t) && ContainsWorldPoint(o, t.rect, world) && CanvasGroup::BlocksRaycastsAt(o)) {
                hit = &o;
                break;
            }
        }
    }
    return const_cast<GameObject*>(hit);
}

GameObject* EventSystem::HandlerAt(Vec2 screen) { return HandlerFor(Raycast(screen)); }

Vec2 EventSystem::ScreenPointOf(const GameObject& object) {
    const Camera* cam = Camera::main();
    if (const Canvas* canvas = CanvasAbove(object)) cam = canvas->ViewCamera();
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
        entry->canvas.get()->SyncToCamera();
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
