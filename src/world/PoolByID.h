#pragma once
// A second, simpler pool keyed by template: objects made from a template are kept in one list and an inactive
// one is reused. Nothing in the game uses it at present.
#include <map>
#include <vector>

#include "frame/DbSceneService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectTemplate.h"

namespace drill {

/// Per-scene service. Engine templates carry no instance number, so the lists are keyed by the template's
/// address, which stays fixed while the template is registered.
class PoolByID : public DbSceneService {
public:
    /// Objects made from each template, in the order they were made.
    std::map<const ObjectTemplate*, std::vector<Ref<GameObject>>> pools;

    /// The first inactive object of the template's list, switched on; otherwise a new copy placed where the
    /// template's builder puts it, active or not as the builder leaves it, added to the list.
    GameObject* GetPrefab(const ObjectTemplate& prefab);
    /// The same, but a reused object is moved to `position`/`rotation` before it is switched on, and a new one
    /// is made there.
    GameObject* GetPrefab(const ObjectTemplate& prefab, Vec3 position, Quaternion rotation = {});
    /// GetPrefab, then the object's component T.
    template <class T>
    T* GetPrefab(const ObjectTemplate& prefab) {
        GameObject* made = GetPrefab(prefab);
        return made != nullptr ? made->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetPrefab(const ObjectTemplate& prefab, Vec3 position, Quaternion rotation = {}) {
        GameObject* made = GetPrefab(prefab, position, rotation);
        return made != nullptr ? made->GetComponent<T>() : nullptr;
    }
    /// Switches a non-null object off; it stays in its list for reuse.
    void PushToPool(GameObject* gameObject);

    void OnAwake() override;

private:
    /// The first live inactive object of the template's list (the list is made if missing).
    GameObject* FindIdle(const ObjectTemplate& prefab);
};

}  // namespace drill
