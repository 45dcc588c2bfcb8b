/*
 * Looks up drill-head animation sets in the scene's table. The lookups go through the shared
 * instance that Awake sets and answer nullptr while there is none. The pointers they return lead
 * into the table's own vector, so they hold only while the table lives and its vector is left
 * unchanged.
 */
#include "drilling/AnimatorCache.h"

#include <cstdint>

namespace drill {

void AnimatorCache::Awake() { _instance = this; }

const AnimatorCache::Data* AnimatorCache::FindDataAnimatorbyLevel(int level) {
    const AnimatorCache* cache = _instance.get();
    if (cache == nullptr) return nullptr;
    for (const Data& d : cache->animators) {
        // 64-bit so that a table value near the int limits cannot overflow.
        const std::int64_t max = d.max_level;
        // With max_level 6 this accepts levels 4, 5 and 6; level 3 fails because 6 - 3 is not
        // below it.
        if (max >= level && max - 3 < level) return &d;
    }
    return nullptr;
}

const AnimatorCache::Data* AnimatorCache::FindDataAnimatorLast() {
    const AnimatorCache* cache = _instance.get();
    if (cache == nullptr || cache->animators.empty()) return nullptr;
    return &cache->animators.back();
}

const AnimationSet* AnimatorCache::FindLast() {
    const Data* last = FindDataAnimatorLast();
    return last != nullptr ? &last->animator : nullptr;
}

const AnimatorCache::Data* AnimatorCache::FindDataAnimator(int index) {
    const AnimatorCache* cache = _instance.get();
    if (cache == nullptr) return nullptr;
    const Data* found = nullptr;
    // No early exit, so among entries with the same index the later one wins.
    for (const Data& d : cache->animators)
        if (d.index == index) found = &d;
    return found;
}

const AnimationSet* AnimatorCache::Find(int index) {
    const Data* d = FindDataAnimator(index);
    return d != nullptr ? &d->animator : nullptr;
}

}  // namespace drill
