#pragma once
// The drilling scene's object pool: stones, broken drill heads, drilled lines, oil columns, effects and the
// tutorial hand are taken from it and given back to it, and reused first in, first out.
#include <map>
#include <string>
#include <vector>

#include "frame/DbSceneService.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/RingQueue.h"
#include "world/IPoolManager.h"
#include "world/PoolName.h"
#include "world/PoolNameAndNamePrefab.h"

namespace drill {

/// Per-scene service, registered under PoolManager and IPoolManager. Objects are made only when a kind has no
/// idle object and are never destroyed by the pool; they go with the scene.
class PoolManager : public DbSceneService, public IPoolManager {
public:
    // --- scene settings ---
    /// The stone kinds' template names.
    std::vector<PoolNameAndNamePrefab> stonePool;
    /// The drill's kinds.
    std::vector<PoolNameAndNamePrefab> playerPool;
    /// Every other kind.
    std::vector<PoolNameAndNamePrefab> otherPool;

    // --- state ---
    /// The three tables joined at creation: stonePool, then otherPool, then playerPool (a later row wins).
    std::vector<PoolNameAndNamePrefab> poolNameAndNamePrefab;
    /// Idle objects per kind, oldest first. A kind's queue appears when its first object is given back; it
    /// comes with room for kReservedPerKind objects, made when the pool wakes, so that giving objects back
    /// allocates nothing.
    std::map<PoolName, RingQueue<Ref<GameObject>>> pools;
    /// Parent of new objects from SpawnObjectOnParent; "Environment-Layer" unless set in the scene.
    Ref<GameObject> EnvironmentPool;
    /// Parent of new stones; "Environment-Stone" unless set in the scene.
    Ref<GameObject> StonePool;
    /// Templates loaded so far by resource path; a path with no template is kept as nullptr.
    std::map<std::string, const ObjectTemplate*> PrefabOnResources;

    // --- IPoolManager ---
    GameObject* SpawnObject(PoolName name, Vec3 position, Quaternion rotation = {}) override;
    GameObject* SpawnObjectOnParent(PoolName name, Vec3 position, Quaternion rotation = {}) override;
    GameObject* SpawnStone(PoolName name, Vec3 position, Quaternion rotation = {}) override;
    void RemoveObject(GameObject* gameObject, PoolName name) override;
    void RemoveObjectAfter(GameObject* gameObject, PoolName name, float time) override;
    void UnloadAllResource() override;

    /// The same as RemoveObjectAfter.
    void PushToPushAfter(GameObject* gameObject, PoolName name, float time);
    /// Gives an object back: null (or destroyed) is ignored; an active object has its transform's tweens killed
    /// and is switched off; then it joins the back of `name`'s queue.
    void PushPool(GameObject* gameObject, PoolName name);
    /// The template of a kind, loaded once per path (folder + GetStringNameByPoolName); null when missing.
    [[nodiscard]] const ObjectTemplate* GetPrefabByName(PoolName name);
    /// The `nameRef` of the last row for `name` in poolNameAndNamePrefab, or "" when there is none.
    [[nodiscard]] std::string GetStringNameByPoolName(PoolName name) const;

    // --- hooks ---
    void OnRegisterServices() override;
    void OnAwake() override;
    void OnEnable() override;

    /// Idle objects a kind's queue holds before it has to grow.
    static constexpr std::size_t kReservedPerKind = 64;

private:
    /// Reuses the front idle object of `name`, or makes a new one under `parent`.
    GameObject* Take(PoolName name, Vec3 position, Quaternion rotation, Transform* parent);
    [[nodiscard]] bool IsQueued(const GameObject& gameObject) const;
    [[nodiscard]] static Transform* TransformOf(const Ref<GameObject>& holder);
    /// The queue of `name`, made on first use from the queues reserved at wake-up.
    RingQueue<Ref<GameObject>>& QueueOf(PoolName name);

    /// One empty queue with reserved room for each kind of the tables, not yet in `pools`; a kind's entry
    /// moves over (as a node, without allocating) when its first object is given back.
    std::map<PoolName, RingQueue<Ref<GameObject>>> reservedQueues_;
};

}  // namespace drill
