#pragma once
// The saved player record: wallet, level number and upgrade levels. Field order is the key order on disk.
#include <cstdint>
#include <string>

#include "progress/CountersinkLevel.h"

namespace drill {

/// The player's progress. A new record has 0 dollars, level 1 and all upgrades at 1; the default record
/// of a first start replaces the placeholder `id` with the install identifier.
struct PlayerSerializable {
    /// Placeholder identity of a record that has not been given the install identifier.
    static constexpr const char* kPlaceholderId = "unknown";

    std::string id = kPlaceholderId;
    std::int32_t dollar = 0;
    std::int32_t speedBase = 10;
    std::int32_t puelBase = 10;
    std::int32_t Level = 1;
    CountersinkLevel countersink;

    bool operator==(const PlayerSerializable&) const = default;
};

}  // namespace drill
