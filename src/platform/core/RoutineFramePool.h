#pragma once
// Recycles the memory of coroutine frames, so that a routine started again and again (a sound, a counter, a
// delayed give-back) allocates nothing once its frame size has been seen. Frame-loop thread only.
#include <cstddef>

namespace drill {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace drill
