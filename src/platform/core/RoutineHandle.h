#pragma once
// The handle of a started routine, apart from the routines themselves so that the component base can name it
// without the coroutine machinery.
#include <cstdint>

namespace drill {

/// Handle of a started routine, for `StopRoutine`. All-zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool IsNull() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace drill
