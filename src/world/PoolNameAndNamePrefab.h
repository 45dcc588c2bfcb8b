#pragma once
// One row of the pool's scene tables: a kind and the name of its template inside the kind's resource folder.
#include <string>
#include <utility>

#include "world/PoolName.h"

namespace drill {

/// A scene setting of the object pool (see PoolManager::stonePool, otherPool, playerPool).
struct PoolNameAndNamePrefab {
    PoolName poolName = PoolName::NULL_;
    /// The template's name inside its folder, e.g. "Stone-03" for "Prefabs/Stone/Stone-03".
    std::string nameRef;

    PoolNameAndNamePrefab() = default;
    PoolNameAndNamePrefab(PoolName poolName_, std::string nameRef_)
        : poolName(poolName_), nameRef(std::move(nameRef_)) {}
    bool operator==(const PoolNameAndNamePrefab&) const = default;
};

}  // namespace drill
