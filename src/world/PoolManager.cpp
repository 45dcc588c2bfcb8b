/*
 * Lends out scene objects by kind and takes them back through one queue per kind. The three spawn
 * calls differ only in the parent they pass to Take, which pops the oldest idle object or
 * instantiates the kind's template. The give-back calls end in PushPool, which switches the object
 * off and queues it under the kind the caller names. OnAwake has to run before the first spawn,
 * because it joins the tables from which template names are looked up.
 */
#include "world/PoolManager.h"

#include <string_view>

#include "frame/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runner.h"
#include "platform/motion/Tween.h"
#include "world/PoolPlacement.h"

namespace drill {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

GameObject* PoolManager::SpawnObject(PoolName name, Vec3 position, Quaternion rotation) {
    return Take(name, position, rotation, nullptr);
}

GameObject* PoolManager::SpawnObjectOnParent(PoolName name, Vec3 position, Quaternion rotation) {
    return Take(name, position, rotation, TransformOf(EnvironmentPool));
}

GameObject* PoolManager::SpawnStone(PoolName name, Vec3 position, Quaternion rotation) {
    return Take(name, position, rotation, TransformOf(StonePool));
}

void PoolManager::RemoveObject(GameObject* gameObject, PoolName name) { PushPool(gameObject, name); }

void PoolManager::RemoveObjectAfter(GameObject* gameObject, PoolName name, float time) {
    // The app-wide runner keeps the wait going when the caller is switched off; the checked references drop
    // the give-back if the object or this pool is gone by then (a scene unloaded meanwhile).
    Runner::Delay(time, [pool = Ref<PoolManager>(this), target = Ref<GameObject>(gameObject), name] {
        if (PoolManager* alive = pool.get()) alive->PushPool(target.get(), name);
    });
}

void PoolManager::PushToPushAfter(GameObject* gameObject, PoolName name, float time) {
    RemoveObjectAfter(gameObject, name, time);
}

void PoolManager::UnloadAllResource() {}

void PoolManager::PushPool(GameObject* gameObject, PoolName name) {
    if (gameObject == nullptr || !gameObject->IsAlive()) return;
    // Queuing an idle object twice would hand the same object to two takers later.
    if (IsQueued(*gameObject)) {
        Debug::LogWarning("PoolManager: \"" + gameObject->name() + "\" is already in the pool; given back as " +
                          ToString(name) + " again, ignored");
        return;
    }
    auto& queue = QueueOf(name);
    // An object that is already inactive skips this step and is queued as it is, its tweens
    // untouched.
    if (gameObject->activeSelf()) {
        Tweens::Kill(*gameObject);
        gameObject->SetActive(false);
    }
    queue.push_back(gameObject);
}

const ObjectTemplate* PoolManager::GetPrefabByName(PoolName name) {
    std::string path(ResourceFolder(name));
    path += GetStringNameByPoolName(name);
    auto it = PrefabOnResources.find(path);
    // The result is stored even when it is null, so a path without a template is looked up once
    // and not on every spawn.
    if (it == PrefabOnResources.end()) it = PrefabOnResources.emplace(path, Resources::Load(path)).first;
    return it->second;
}

std::string PoolManager::GetStringNameByPoolName(PoolName name) const {
    std::string found;
    // The loop runs on after a match, which is what lets a later row override an earlier one.
    for (const PoolNameAndNamePrefab& row : poolNameAndNamePrefab)
        if (row.poolName == name) found = row.nameRef;
    return found;
}

void PoolManager::OnRegisterServices() { Services::RegisterAs<IPoolManager>(this); }

void PoolManager::OnAwake() {
    pools.clear();
    poolNameAndNamePrefab.clear();
    poolNameAndNamePrefab.reserve(stonePool.size() + otherPool.size() + playerPool.size());
    for (const auto* table : {&stonePool, &otherPool, &playerPool})
        poolNameAndNamePrefab.insert(poolNameAndNamePrefab.end(), table->begin(), table->end());
    reservedQueues_.clear();
    // Rows that repeat a kind reach the same map entry, so each kind gets one reserved queue.
    for (const PoolNameAndNamePrefab& row : poolNameAndNamePrefab)
        reservedQueues_[row.poolName].reserve(kReservedPerKind);
    if (!EnvironmentPool) EnvironmentPool = GameObject::Find("Environment-Layer");
    if (!StonePool) StonePool = GameObject::Find("Environment-Stone");
}

// Emptying the cache makes the next spawn that needs a template load it again.
void PoolManager::OnEnable() { PrefabOnResources.clear(); }

GameObject* PoolManager::Take(PoolName name, Vec3 position, Quaternion rotation, Transform* parent) {
    // Uses find and not pools[name]: an empty entry created here would be found by QueueOf later,
    // and the queue reserved for that kind would never be moved in.
    if (auto it = pools.find(name); it != pools.end() && !it->second.empty()) {
        GameObject* idle = it->second.front().get();
        it->second.pop_front();
        if (idle != nullptr) {
            // The parent argument plays no part in reuse; it applies only to an object made below.
            idle->SetActive(true);
            PlacePooledObject(*idle, position, rotation);
            return idle;
        }
        // Destroyed while it waited: dropped, and a new object takes its place below.
    }
    const ObjectTemplate* prefab = GetPrefabByName(name);
    if (prefab == nullptr) {
        Debug::Log(ToString(name));
        return nullptr;
    }
    GameObject* made = Resources::Instantiate(*prefab, position, rotation, parent);
    if (made == nullptr) return nullptr;
    // A new object named "Rock(Clone)" becomes "Rock".
    if (std::string_view(made->name()).ends_with(kCloneSuffix)) {
        std::string plain = made->name();
        plain.erase(plain.size() - kCloneSuffix.size());
        made->SetName(std::move(plain));
    }
    return made;
}

// Searches the queues of every kind, since the object may have been queued earlier under a
// different name than the one now given.
bool PoolManager::IsQueued(const GameObject& gameObject) const {
    for (const auto& [kind, queue] : pools)
        for (const Ref<GameObject>& idle : queue)
            if (idle.get() == &gameObject) return true;
    return false;
}

RingQueue<Ref<GameObject>>& PoolManager::QueueOf(PoolName name) {
    if (auto it = pools.find(name); it != pools.end()) return it->second;
    // Moving the map node carries the queue over with its reserved room. It succeeds once per
    // kind; afterwards the find above answers.
    if (auto node = reservedQueues_.extract(name)) return pools.insert(std::move(node)).position->second;
    // Reached for a kind that has no row in the tables: its queue starts without reserved room.
    return pools[name];
}

// Yields null when the holder is unset or gone, and Take then makes the object without a parent.
Transform* PoolManager::TransformOf(const Ref<GameObject>& holder) {
    GameObject* object = holder.get();
    return object != nullptr ? &object->transform() : nullptr;
}

}  // namespace drill
