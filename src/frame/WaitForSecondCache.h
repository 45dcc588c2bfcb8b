#pragma once
// Shared wait instructions for timed routines: `co_await WaitForSecondCache::WAIT_TIME_ONE;` or
// `co_await WaitForSecondCache::GetWFSCache(0.3f);`.
#include <map>

#include "platform/core/Routine.h"

namespace drill {

/// A wait holds no state of its own use, so one instance serves any number of routines at once. Frame-loop
/// thread only.
class WaitForSecondCache {
public:
    WaitForSecondCache() = delete;

    static constexpr Seconds WAIT_TIME_MIN{0.05f};
    static constexpr Seconds WAIT_TIME_ZERO_POINT_ONE{0.1f};
    static constexpr Seconds WAIT_TIME_QUARTER{0.25f};
    static constexpr Seconds WAIT_TIME_ZERO_POINT_THIRTY_FIVE{0.35f};
    static constexpr Seconds WAIT_TIME_HAFT{0.5f};
    static constexpr Seconds WAIT_TIME_ONE{1.f};
    static constexpr Seconds WAIT_TIME_ONE_POINT_FIVE{1.5f};
    static constexpr Seconds WAIT_TIME_TWO{2.f};
    static constexpr Seconds WAIT_TIME_THREE{3.f};
    static constexpr Seconds WAIT_TIME_FOUR{4.f};
    static constexpr Seconds WAIT_TIME_FIVE{5.f};
    static constexpr Seconds WAIT_TIME_EIGHT{8.f};

    /// The cached wait of exactly `key` seconds, made on the first request; the same object for every later
    /// call with an equal key (the named waits above are separate objects and never returned). A NaN key is a
    /// caller error: it is logged and answered with a cached zero-second wait (resume on the next frame).
    [[nodiscard]] static const Seconds& GetWFSCache(float key);

private:
    /// Duration → wait. Ordered by value, so 0 and -0 are one key; entries are never removed, so the
    /// references handed out stay valid for the whole process.
    static std::map<float, Seconds>& _dictionaryWPS();
};

}  // namespace drill
