#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {

bool HasPointerHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get()) != nullptr) return true;
    return false;
}

bool CatchesPointer(const GameObject& o) {
    if (HasPointerHandler(o)) return true;
    for (const auto& c : o.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->raycastTarget && g->isActiveAndEnabled())
            return true;
    return false;
}

bool ContainsWorldPoint(const GameObject& o, Vec3 world) {
    const auto* rect = o.GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    const Vec3 centre = o.transform().position();
    const Vec3 scale = o.transform().lossyScale();
    const float halfW = std::fabs(rect->sizeDelta.x * scale.x) * 0.5f;
    const float halfH = std::fabs(rect->sizeDelta.y * scale.y) * 0.5f;
    return std::fabs(world.x - centre.x) <= halfW && std::fabs(world.y - centre.y) <= halfH;
}

/// Depth-first in sibling order, so the last hit is the one drawn in front.
void Visit(const GameObject& o, Vec3 world, const GameObject*& hit) {
    if (!o.activeInHierarchy()) return;
    if (CatchesPointer(o) && ContainsWorldPoint(o, world) && CanvasGroup::BlocksRaycastsAt(o)) hit = &o;
    for (const Transform* c : o.transform().children()) Visit(c->gameObject(), world, hit);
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
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) call(*h);
    }
}

}  // namespace

GameObject* EventSystem::Raycast(Vec2 screen) {
    std::vector<Canvas*> canvases = GameObject::FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const GameObject* hit = nullptr;
    for (Canvas* canvas : canvases) {
        canvas->SyncToCamera();
        const Camera* cam = canvas->ViewCamera();
        if (cam == nullptr) continue;
        const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        const GameObject* canvasHit = nullptr;
        Visit(canvas->gameObject(), world, canvasHit);
        if (canvasHit != nullptr) hit = canvasHit;
    }
    return const_cast<GameObject*>(hit);
}

GameObject* EventSystem::HandlerAt(Vec2 screen) { return HandlerFor(Raycast(screen)); }

Vec2 EventSystem::ScreenPointOf(const GameObject& object) {
    const Camera* cam = Camera::main();
    if (auto* canvas = object.GetComponentInParent<Canvas>()) cam = canvas->ViewCamera();
    if (cam == nullptr) return {};
    const Vec3 s = cam->WorldToScreenPoint(object.transform().position());
    return {s.x, s.y};
}

bool EventSystem::AcceptsTaps(const GameObject& object) {
    if (!object.activeInHierarchy() || !CanvasGroup::BlocksRaycastsAt(object) || !CanvasGroup::InteractableAt(object)) return false;
    if (const auto* b = object.GetComponent<Button>(); b != nullptr && !b->interactable) return false;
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
