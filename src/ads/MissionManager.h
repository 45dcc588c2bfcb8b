#pragma once
// A long-lived service without state or operations of its own; it only takes its place in the registry.
#include "frame/DbSingletonService.h"

namespace drill {

class MissionManager : public DbSingletonService {};

}  // namespace drill
