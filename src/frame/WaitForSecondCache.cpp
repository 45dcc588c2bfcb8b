#include "frame/WaitForSecondCache.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace drill {

std::map<float, Seconds>& WaitForSecondCache::_dictionaryWPS() {
    static std::map<float, Seconds> cache;
    return cache;
}

const Seconds& WaitForSecondCache::GetWFSCache(float key) {
    if (std::isnan(key)) {
        // NaN equals nothing, not even itself: it would break the map's ordering and never end a wait.
        Debug::LogError("GetWFSCache: a wait of NaN seconds was asked for; waiting one frame instead");
        key = 0.f;
    }
    auto& cache = _dictionaryWPS();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Seconds{key}).first;
    return it->second;
}

}  // namespace drill
