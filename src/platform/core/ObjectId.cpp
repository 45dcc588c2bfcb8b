#include "platform/core/ObjectId.h"

#include "platform/core/Compat.h"

namespace drill {

const ObjectIdPool::Slot ObjectIdPool::kNoSlots[1] = {};
DRILL_CONSTINIT ObjectIdPool ObjectIdPool::instance_;

ObjectId ObjectIdPool::Allocate(void* object) {
    std::uint32_t index = freeHead_;
    if (index != 0) {
        freeHead_ = slots_[index].nextFree;
    } else {
        if (slots_.empty()) slots_.push_back(Slot{});
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
        slots_[index].generation = 0;
        data_ = slots_.data();
        count_ = static_cast<std::uint32_t>(slots_.size());
    }
    Slot& s = slots_[index];
    s.generation += 1;  // becomes odd: in use
    s.object = object;
    ++live_;
    return {index, s.generation};
}

void ObjectIdPool::Release(ObjectId id) {
    if (Lookup(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    s.generation += 1;  // becomes even: free, so every old id reads as dead
    --live_;
    if (s.generation == 0xFFFFFFFEu) return;  // worn-out slot: retire it rather than wrap to 0
    s.nextFree = freeHead_;
    freeHead_ = id.index;
}

}  // namespace drill
