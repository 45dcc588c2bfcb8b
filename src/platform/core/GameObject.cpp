/*
 * Creates, activates, moves and destroys objects while keeping three things in step: the scene
 * that owns each object, its active state in the hierarchy, and the version counters that caches
 * compare. Scenes hold the owning pointers, while transforms link objects through plain ones.
 * Component hooks run in the middle of these steps and may call back in, so the tree walks that
 * run them set their flags first and loop by index. Destruction runs hooks and ends identities
 * first, then passes the memory to the engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace drill {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Current();
    // The parent's scene wins, then the scene being built, then the active one. Starting in the
    // parent's scene means SetParent below needs no scene move.
    Scene* scene = parent != nullptr ? parent->gameObject().scene()
                   : e.buildTarget_ != nullptr ? e.buildTarget_
                                               : e.active_;
    auto object = std::make_unique<GameObject>(std::move(name), *scene);
    GameObject* raw = object.get();
    scene->objects_.push_back(std::move(object));
    TouchStructure();
    if (parent != nullptr) raw->transform_.SetParent(parent, false);
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachScene([&](const Scene& s) {
        // The callback returns nothing and so cannot stop the iteration; this skips the remaining
        // scenes after a match.
        if (found != nullptr) return;
        for (const auto& o : s.objects())
            if (o->activeInHierarchy() && o->name() == name) {
                found = o.get();
                return;
            }
    });
    return found;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
    Engine& e = Engine::Current();
    Component* c = component.get();
    // Set before any hook can run, because Component::transform() and GetComponent() dereference
    // it.
    c->gameObject_ = this;
    c->frameHooks_ = frameHooks;
    // During a scene load the component may take part in the current frame, otherwise from the
    // next: added in frame 10, it gets 10 or 11.
    c->firstFrame_ = e.phase_ == Engine::Phase::SceneLoad ? e.frame_ : e.frame_ + 1;
    components_.push_back(std::move(component));
    TouchStructure();
    TouchTreeStructure();
    e.RegisterComponent(c);
    if (e.buildDepth_ > 0)
        e.pendingAwake_.push_back(c);
    else
        e.RunCreationHooks(c);
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    ++activationVersion_;
    TouchTreeActivation();
    const Transform* p = transform_.parent();
    // Under an inactive parent the hierarchy state stays false, so this call returns early and no
    // hooks run; only the object's own flag has changed.
    UpdateHierarchyActive(p == nullptr || p->gameObject().activeInHierarchy());
    TouchTreeActivation();  // again after the hooks, which may have read the tree halfway
}

void GameObject::UpdateHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children's state derives from this one, so when it is unchanged the whole subtree is
    // already right and the walk ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ++activationVersion_;
    Engine& e = Engine::Current();
    e.TouchHooks();                // its components' frame hooks start or stop
    if (now) e.startsDue_ = true;  // a component waiting for its first frame may start now
    // The size is read again on each pass because a hook may add components, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // A component still waiting for its creation hook, or disabled itself, gets neither hook
        // here.
        const bool hooked = c->awoken_ && c->enabled_;
        if (now) {
            // Checked again because an earlier component's OnEnable may have deactivated the
            // object, and the rest must then stay off.
            if (hooked && activeInHierarchy_) c->OnEnable();
        } else {
            if (hooked) c->OnDisable();
            e.routines().StopAllOwnedBy(c->id());  // a disabled component's routines stop too
        }
    }
    // The hooks above may have changed this object's state again; children follow its current state.
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().UpdateHierarchyActive(activeInHierarchy_);
}

// Adapts the subtree to its new parent. The scene move comes first so that enable and disable
// hooks already see the new scene. Without a parent, the object's own flag alone decides whether
// it is active.
void GameObject::OnParentChanged() {
    const Transform* p = transform_.parent();
    if (p != nullptr && p->gameObject().scene_ != scene_) MoveTreeToScene(*p->gameObject().scene_);
    UpdateHierarchyActive(p == nullptr || p->gameObject().activeInHierarchy());
    TouchTreeActivation();
}

void GameObject::MoveTreeToScene(Scene& target) {
    if (scene_ != &target) {
        TouchStructure();
        ++sceneMoves_;
        auto& from = scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
        if (it != from.end()) {
            // Ownership moves between the lists while the object stays at its address, so raw
            // pointers to it hold. The emptied slot is then erased, and scene_ changes last
            // because `from` was reached through it.
            target.objects_.push_back(std::move(*it));
            from.erase(it);
        }
        scene_ = &target;
    }
    for (Transform* c : transform_.children()) c->gameObject().MoveTreeToScene(target);
}

void GameObject::DestroyTree() {
    // Set before any hook, so a hook that destroys or toggles this object again returns at once.
    destroyed_ = true;
    TouchStructure();
    Engine& e = Engine::Current();
    // Remembered because the flag is cleared before the hooks run, yet OnDisable is due only if
    // the object had been active.
    const bool wasActive = activeInHierarchy_;
    activeInHierarchy_ = false;
    ++activationVersion_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (wasActive && c->awoken_ && c->enabled_) c->OnDisable();
        e.routines().StopAllOwnedBy(c->id());
    }
    // A second pass, so the whole object is disabled before its first OnDestroy runs. Each
    // identity ends after its own OnDestroy, which lets references to that component still resolve
    // inside the hook.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        c->KillIdentity();
    }
    e.componentsDirty_ = true;
    e.TouchHooks();
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        if (!child.destroyed_) child.DestroyTree();
    }
    // Last, so references to this object still resolve while its descendants' hooks run.
    KillIdentity();
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_) return;
    // The tree it leaves changes; its memory stays until after the frame, so `root` may be read after the hooks.
    GameObject& root = const_cast<GameObject&>(object->Root());
    root.TouchTreeStructure();
    root.TouchTreeActivation();
    object->DestroyTree();
    // Detached only after the hooks, which can therefore still reach the parent.
    object->transform_.DetachFromParent();
    root.TouchTreeStructure();
    root.TouchTreeActivation();
    // Hand the memory of the whole tree to the engine, which frees it after the frame.
    Engine& e = Engine::Current();
    // The list grows while it is indexed, giving parents before children: A with children B and C,
    // and D under B, yields A, B, C, D. It is complete before any object leaves its scene.
    std::vector<GameObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->gameObject());
    for (GameObject* o : tree) {
        auto& list = o->scene_->objects_;
        auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        if (it == list.end()) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        e.RetireObject(std::move(owned));
    }
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_) return;
    GameObject& o = *component->gameObject_;
    Engine& e = Engine::Current();
    if (component->awoken_ && component->enabled_ && o.activeInHierarchy_) component->OnDisable();
    e.routines().StopAllOwnedBy(component->id());
    // Set before OnDestroy, so destroying the component again from that hook does nothing.
    component->destroyed_ = true;
    e.TouchHooks();
    TouchStructure();
    o.TouchTreeStructure();
    if (component->awoken_) component->OnDestroy();
    component->KillIdentity();
    e.componentsDirty_ = true;
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it == o.components_.end()) return;
    // The memory goes to the engine instead of being freed here, since this call may come from one
    // of the component's own methods.
    std::unique_ptr<Component> owned = std::move(*it);
    o.components_.erase(it);
    o.TouchTreeStructure();  // again once it has left the list: the hooks above may have read the tree
    e.RetireComponent(std::move(owned));
}

// Climbs to the root first, because moving a child alone would leave it in a different scene from
// its parent.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->destroyed_) return;
    GameObject* root = object;
    while (root->transform_.parent() != nullptr) root = &root->transform_.parent()->gameObject();
    root->MoveTreeToScene(Engine::Current().persistentScene());
}

}  // namespace drill
