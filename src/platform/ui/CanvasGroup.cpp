#include "platform/ui/CanvasGroup.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/InterfaceRoles.h"

namespace drill {
namespace {
/// Calls `visit` for every enabled live group on `object` and its ancestors, nearest first.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if ((InterfaceRolesOf(*c) & kCanvasGroupRole) != 0 && c->enabled() && c->IsAlive())
                visit(*static_cast<const CanvasGroup*>(c.get()));
}

/// The groups on `object` and its ancestors, nearest first, enabled or not, as ForEachGroupUp meets them: kept
/// for the few objects last asked about while their tree's structure stands (a group added, removed or
/// destroyed, or the object moved, moves it), for the hit tests that ask about the same object every frame.
const std::vector<const CanvasGroup*>& GroupsUp(const GameObject& object) {
    struct Kept {
        const GameObject* object = nullptr;
        const GameObject* root = nullptr;
        std::uint64_t structure = 0;  // the root's tree structure version
        std::vector<const CanvasGroup*> groups;
    };
    static std::array<Kept, 4> kept;
    static std::size_t next = 0;
    const GameObject& root = object.Root();
    for (const Kept& k : kept)
        if (k.object == &object && k.root == &root && k.structure == root.treeStructureVersion()) return k.groups;
    Kept& k = kept[next];
    next = (next + 1) % kept.size();
    k.object = &object;
    k.root = &root;
    k.structure = root.treeStructureVersion();
    k.groups.clear();
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if ((InterfaceRolesOf(*c) & kCanvasGroupRole) != 0) k.groups.push_back(static_cast<const CanvasGroup*>(c.get()));
    return k.groups;
}

/// ForEachGroupUp over the kept list: the same groups in the same order, their flags read now.
template <class Visit>
void ForEachKeptGroupUp(const GameObject& object, Visit&& visit) {
    for (const CanvasGroup* g : GroupsUp(object))
        if (g->enabled() && g->IsAlive()) visit(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha() const { return AlphaAt(gameObject()); }

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1.f;
    ForEachGroupUp(object, [&a](const CanvasGroup& g) { a *= math::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&ok](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    ForEachKeptGroupUp(object, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::TakesTapsAt(const GameObject& object) {
    bool ok = true;
    ForEachKeptGroupUp(object, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts && g.interactable; });
    return ok;
}

void CanvasGroup::CollectAt(const GameObject& object, std::vector<Ref<CanvasGroup>>& out) {
    out.clear();
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if ((InterfaceRolesOf(*c) & kCanvasGroupRole) != 0 && c->IsAlive())
                out.emplace_back(static_cast<CanvasGroup*>(c.get()));
}

// The same products and tests as AlphaAt and InteractableAt, in the same order, over the kept list.
float CanvasGroup::AlphaOf(const std::vector<Ref<CanvasGroup>>& groups) {
    float a = 1.f;
    for (const Ref<CanvasGroup>& r : groups)
        if (const CanvasGroup* g = r.get(); g != nullptr && g->enabled()) a *= math::Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableOf(const std::vector<Ref<CanvasGroup>>& groups) {
    bool ok = true;
    for (const Ref<CanvasGroup>& r : groups)
        if (const CanvasGroup* g = r.get(); g != nullptr && g->enabled()) ok = ok && g->interactable;
    return ok;
}

}  // namespace drill
