#pragma once
// Base of the per-scene services: registered while their scene is loaded, gone from the registry with it.
#include "frame/DbService.h"

namespace drill {

/// The DbService behaviour unchanged; the service's object is destroyed with its scene, which unregisters it.
class DbSceneService : public DbService {
protected:
    DbSceneService() = default;
};

}  // namespace drill
