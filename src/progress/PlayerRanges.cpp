/*
 * Corrects the wallet, level and upgrade levels of a player record in place and collects a message
 * for each change.
 */
#include "progress/PlayerRanges.h"

#include <algorithm>
#include <limits>

namespace drill {
namespace {

void Clamp(std::vector<std::string>& changes, const char* name, std::int32_t& value, std::int32_t low,
           std::int32_t high) {
    const std::int32_t valid = std::clamp(value, low, high);
    if (valid == value) return;
    // Built before the assignment below, because the message quotes the old value.
    changes.push_back(std::string(name) + " " + std::to_string(value) + " is out of range; using " +
                      std::to_string(valid));
    value = valid;
}

}  // namespace

std::vector<std::string> ClampToPlayableRange(PlayerSerializable& record) {
    std::vector<std::string> changes;
    // The upper bound is the type's own maximum, so only a negative wallet changes: -20 becomes 0.
    Clamp(changes, "dollar", record.dollar, 0, std::numeric_limits<std::int32_t>::max());
    Clamp(changes, "Level", record.Level, 1, kMaxPlayerLevel);
    Clamp(changes, "drillLevel", record.countersink.drillLevel, 1, kMaxPlayerLevel);
    Clamp(changes, "coolerLevel", record.countersink.coolerLevel, 1, kMaxPlayerLevel);
    Clamp(changes, "puelLevel", record.countersink.puelLevel, 1, kMaxPlayerLevel);
    return changes;
}

}  // namespace drill
