#pragma once
// What every caller sees of the object pool: take an object of a kind, give it back under a kind.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "world/PoolName.h"

namespace drill {

/// The object pool as registered in Services (Services::Require<IPoolManager>()). Positions are world
/// positions; the all-zero rotation (what every caller passes) places objects without turning them.
class IPoolManager {
public:
    virtual ~IPoolManager() = default;

    /// Takes an idle object of `name` (or makes one at the scene's root) at `position`. Null when the kind has
    /// no template.
    virtual GameObject* SpawnObject(PoolName name, Vec3 position, Quaternion rotation = {}) = 0;
    /// SpawnObject, then the object's component T (null when either is missing).
    template <class T>
    T* SpawnObjectWithComponent(PoolName name, Vec3 position, Quaternion rotation = {}) {
        return ComponentOf<T>(SpawnObject(name, position, rotation));
    }
    /// Like SpawnObject, but new objects are made under the environment parent ("Environment-Layer").
    virtual GameObject* SpawnObjectOnParent(PoolName name, Vec3 position, Quaternion rotation = {}) = 0;
    /// SpawnObjectOnParent, then the object's component T.
    template <class T>
    T* SpawnObjectWithComponetOnParent(PoolName name, Vec3 position, Quaternion rotation = {}) {
        return ComponentOf<T>(SpawnObjectOnParent(name, position, rotation));
    }
    /// Like SpawnObject, but new objects are made under the stone parent ("Environment-Stone").
    virtual GameObject* SpawnStone(PoolName name, Vec3 position, Quaternion rotation = {}) = 0;
    /// SpawnStone, then the object's component T (the level builder uses T = StoneControl).
    template <class T>
    T* SpawnStoneWithComponet(PoolName name, Vec3 position, Quaternion rotation = {}) {
        return ComponentOf<T>(SpawnStone(name, position, rotation));
    }
    /// Gives `gameObject` back under `name`: it is switched off (its transform's tweens killed) and queued.
    /// Null is ignored.
    virtual void RemoveObject(GameObject* gameObject, PoolName name) = 0;
    /// Gives `gameObject` back under `name` after `time` seconds of game time; returns at once.
    virtual void RemoveObjectAfter(GameObject* gameObject, PoolName name, float time) = 0;
    /// Does nothing (templates stay loaded until the scene goes).
    virtual void UnloadAllResource() = 0;

protected:
    IPoolManager() = default;

private:
    template <class T>
    static T* ComponentOf(GameObject* gameObject) {
        return gameObject != nullptr ? gameObject->GetComponent<T>() : nullptr;
    }
};

}  // namespace drill
