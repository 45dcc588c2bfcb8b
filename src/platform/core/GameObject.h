#pragma once
// A named object in a scene: a transform, an active flag and a list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace drill {

class Scene;

class GameObject final : public Object {
public:
    /// Creates an active object in the active scene (or in `parent`'s scene, under it).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The first active object with this name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    /// Destroys the object and its children now: hooks run at once, references read empty, memory goes
    /// after the frame. Destroying nullptr or a dead object does nothing.
    static void Destroy(GameObject* object);
    /// Removes one component (its disable and destroy hooks run at once).
    static void Destroy(Component* component);
    /// Keeps a root object (and its children) alive across single scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    /// The first component of type T on an active object of the loaded scenes (these two are defined in
    /// platform/core/FindObjects.h).
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        TouchStructure();
        TouchTreeStructure();
    }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene* scene() const { return scene_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs the enable hooks at once; deactivating runs the disable hooks and stops the routines
    /// of this object's and its children's components.
    void SetActive(bool active);

    /// Adds a component. Its creation hook runs at once, unless a scene or template is being built, in
    /// which case it runs when the build is complete (so the builder can set the component's fields first).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), FrameHooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
        return nullptr;
    }
    /// This object's or a descendant's component (inactive descendants only with `includeInactive`).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object's or the nearest ancestor's component.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True while the object is being destroyed or was destroyed.
    [[nodiscard]] bool destroyed() const { return destroyed_; }

    /// Changes whenever objects are made or destroyed, renamed, re-parented, re-ordered among their siblings
    /// or moved to another scene, components are added or removed, or scenes are loaded or unloaded: a cache
    /// of lookups by name, path or type is good while it stays the same. (Activation does not change it.)
    [[nodiscard]] static std::uint64_t StructureVersion() { return structureVersion_; }
    /// Changes whenever any object's own active flag changes or it becomes active or inactive in the hierarchy
    /// (activated, deactivated, re-parented under an object of the other state, destroyed): a list of the active
    /// objects among some is good while it and StructureVersion stay the same, and a reader that left objects
    /// shown or hidden knows they still stand so.
    [[nodiscard]] static std::uint64_t ActivationVersion() { return activationVersion_; }
    /// Changes whenever an object moves to another scene: the one change that reorders the objects the loaded
    /// scenes hold without making or destroying one.
    [[nodiscard]] static std::uint64_t SceneMoveVersion() { return sceneMoves_; }
    /// The top of this object's parent chain (itself when it has no parent).
    [[nodiscard]] const GameObject& Root() const {
        const Transform* t = &transform_;
        while (t->parent() != nullptr) t = t->parent();
        return t->gameObject();
    }
    /// StructureVersion and ActivationVersion for one tree: read on a root, they change whenever such a change
    /// happens to the root or any object under it (an object re-parented changes both trees). Every change
    /// draws a new value from one counter, so a (root, version) pair never comes back: a cache of what lies
    /// under one object (a canvas's hit targets) is good while its root's version stays the same, whatever
    /// the rest of the scenes do.
    [[nodiscard]] std::uint64_t treeStructureVersion() const { return treeStructure_; }
    [[nodiscard]] std::uint64_t treeActivationVersion() const { return treeActivation_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
    void OnParentChanged();
    void UpdateHierarchyActive(bool parentActive);
    void DestroyTree();
    void MoveTreeToScene(Scene& scene);
    static void TouchStructure() { ++structureVersion_; }
    /// Moves the tree versions of this object's root.
    void TouchTreeStructure() { const_cast<GameObject&>(Root()).treeStructure_ = ++lastTreeVersion_; }
    void TouchTreeActivation() { const_cast<GameObject&>(Root()).treeActivation_ = ++lastTreeVersion_; }

    static inline std::uint64_t structureVersion_ = 0;
    static inline std::uint64_t activationVersion_ = 0;
    static inline std::uint64_t lastTreeVersion_ = 0;
    static inline std::uint64_t sceneMoves_ = 0;

    std::string name_;
    Transform transform_{*this};
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::uint64_t treeStructure_ = ++lastTreeVersion_;
    std::uint64_t treeActivation_ = ++lastTreeVersion_;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* c : transform_.children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
    for (const Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace drill
