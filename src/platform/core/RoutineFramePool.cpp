#include "platform/core/RoutineFramePool.h"

#include "platform/core/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace drill {
namespace {
// Frames are grouped by size in steps of 64 bytes up to 4 KiB; larger ones go straight to the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

struct FreeListSet {
    std::array<std::vector<void*>, kClasses> lists;
    FreeListSet() = default;
    FreeListSet(const FreeListSet&) = delete;
    FreeListSet& operator=(const FreeListSet&) = delete;
    ~FreeListSet() {  // the kept frames go back to the heap when the program ends
        for (auto& list : lists)
            for (void* frame : list) ::operator delete(frame);
    }
};

std::array<std::vector<void*>, kClasses>& FreeLists() {
    static FreeListSet set;
    return set.lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = FreeLists()[c];
    if (!list.empty()) {
        void* frame = list.back();
        list.pop_back();
        return frame;
    }
    return ::operator new(c * kStep);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    try {
        FreeLists()[c].push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it: give it back
    }
}

// Every routine's coroutine frame comes from the pool.
void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Free(frame, size);
}

}  // namespace drill
