#pragma once
// Base of the long-lived services: one instance for the whole process, kept across scene loads.
#include "frame/DbService.h"

namespace drill {

/// The first object of a concrete type registers and persists; a later copy (a scene loaded again) destroys its
/// whole scene object at creation, other components on it included, and runs none of the service hooks.
class DbSingletonService : public DbService {
public:
    /// True when this copy found its type already registered and destroyed itself.
    [[nodiscard]] bool IsDuplicated() const { return duplicated; }

    /// After OnAwake, once the object has been marked to survive scene loads.
    virtual void OnSetSingleton() {}

protected:
    DbSingletonService() = default;

private:
    void CreateService() final;
    void DestroyService() final;

    bool duplicated = false;
};

}  // namespace drill
