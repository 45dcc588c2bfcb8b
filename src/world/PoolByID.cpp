/*
 * Reuses copies of a template by searching the list of those made from it for one that is switched
 * off. Being inactive is the only mark of being free: PushToPool just switches an object off, and
 * a later GetPrefab for its template can return it. Copies join the list when they are made, not
 * when they are given back.
 */
#include "world/PoolByID.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "world/PoolPlacement.h"

namespace drill {

GameObject* PoolByID::GetPrefab(const ObjectTemplate& prefab) {
    if (GameObject* idle = FindIdle(prefab)) {
        // No placement happens here, so a reused object is not moved back to the builder's
        // position.
        idle->SetActive(true);
        return idle;
    }
    if (!prefab.build) {
        Debug::LogError("PoolByID: template \"" + prefab.name + "\" has no build function");
        return nullptr;
    }
    GameObject* made = nullptr;
    {
        // The copy keeps the place and active state its builder gives it; hooks run once it is complete.
        BuildScope scope;
        made = prefab.build(nullptr);
        if (made != nullptr) made->SetName(prefab.name);
    }
    if (made != nullptr) pools[&prefab].emplace_back(made);
    return made;
}

GameObject* PoolByID::GetPrefab(const ObjectTemplate& prefab, Vec3 position, Quaternion rotation) {
    if (GameObject* idle = FindIdle(prefab)) {
        PlacePooledObject(*idle, position, rotation);
        idle->SetActive(true);
        return idle;
    }
    GameObject* made = Resources::Instantiate(prefab, position, rotation, nullptr);
    if (made != nullptr) pools[&prefab].emplace_back(made);
    return made;
}

void PoolByID::PushToPool(GameObject* gameObject) {
    if (gameObject != nullptr && gameObject->IsAlive()) gameObject->SetActive(false);
}

void PoolByID::OnAwake() { pools.clear(); }

GameObject* PoolByID::FindIdle(const ObjectTemplate& prefab) {
    // Destroyed objects read as null and are passed over; their entries stay in the list.
    for (const Ref<GameObject>& candidate : pools[&prefab])
        if (GameObject* object = candidate.get(); object != nullptr && !object->activeSelf()) return object;
    return nullptr;
}

}  // namespace drill
