#pragma once
// The bit shapes a drill head can show.
#include <cstdint>

namespace drill {

/// Bit shape of the drill head's loaded animation set. `NULL_` stands for the shape-less value 0 (NULL is a
/// C++ macro).
enum class DRILLEDTYPE : std::int32_t {
    NULL_ = 0,
    SHARP = 1,
    SQUARE = 2,
};

}  // namespace drill
