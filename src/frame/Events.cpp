/*
 * Holds the one process-wide table of listener chains, stored without their type; the templates in
 * the header cast them back by the same type key.
 */
#include "frame/Events.h"

#include <unordered_map>

namespace drill {
namespace {

using Delegates = std::unordered_map<std::type_index, std::shared_ptr<const void>>;

Delegates& delegates() {
    // Created on first use, so it exists even for listeners added during static initialisation.
    static Delegates d;
    return d;
}

}  // namespace

std::shared_ptr<const void> Events::Find(std::type_index key) {
    const Delegates& d = delegates();
    const auto it = d.find(key);
    // The returned pointer shares ownership, keeping a chain alive while a trigger runs through
    // it.
    return it != d.end() ? it->second : nullptr;
}

void Events::Store(std::type_index key, std::shared_ptr<const void> chain) {
    if (chain == nullptr) {
        delegates().erase(key);
    } else {
        delegates().insert_or_assign(key, std::move(chain));
    }
}

std::size_t Events::EventTypeCount() { return delegates().size(); }

}  // namespace drill
