#pragma once
// Integer arithmetic that stops at the int32 limits instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace drill {

/// a + b, clamped to the int32 range.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// a - b, clamped to the int32 range.
[[nodiscard]] constexpr std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
    const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace drill
