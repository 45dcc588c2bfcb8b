#pragma once
// The rig's three upgrade levels, stored inside the player record.
#include <cstdint>

namespace drill {

/// Upgrade levels of the drill, the cooler and the fuel tank; each starts at 1.
struct CountersinkLevel {
    std::int32_t drillLevel = 1;
    std::int32_t coolerLevel = 1;
    std::int32_t puelLevel = 1;

    bool operator==(const CountersinkLevel&) const = default;
};

}  // namespace drill
