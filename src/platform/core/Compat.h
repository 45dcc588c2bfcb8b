#pragma once
// The few C++20 library pieces the game uses that the browser toolchain's standard library (libc++ 13) lacks:
// bit_cast and floating-point to_chars/from_chars (the coroutine names are in Coroutine.h). With a library that
// has them, every name here is the standard one; the stand-ins below are compiled only where it does not.

#include <charconv>
#include <system_error>
#include <type_traits>

#if __has_include(<bit>)
#include <bit>
#endif

// constinit for objects holding a std::vector, whose constructors libc++ 13 does not make constexpr. There such an
// object is still zero-initialised before any constructor runs, which is what an empty vector holds.
#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 15000
#define DRILL_CONSTINIT constinit
#else
#define DRILL_CONSTINIT
#endif

namespace drill {

// A standard library that has floating-point to_chars also has from_chars for them (libstdc++ 11, libc++ 17).
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
inline constexpr bool kStdFloatChars = true;
#else
inline constexpr bool kStdFloatChars = false;
#endif

/// The bits of `from` as a `To` of the same size.
template <class To, class From>
[[nodiscard]] constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

namespace compat {

/// std::to_chars(first, last, value) for a float or double without a format: the shortest text that reads back as
/// exactly `value`, written in fixed or exponent notation, whichever is shorter (fixed on a tie).
std::to_chars_result ShortestChars(char* first, char* last, double value, bool asFloat);

/// std::from_chars(first, last, value) for a float or double in the general format: no leading spaces, no '+', no
/// hex; out of range leaves `value` as it was.
std::from_chars_result ParseNumber(const char* first, const char* last, double& value);
std::from_chars_result ParseNumber(const char* first, const char* last, float& value);

}  // namespace compat

/// std::to_chars for every number the game writes; floats and doubles in the shortest round-trip form.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !kStdFloatChars) {
        return compat::ShortestChars(first, last, static_cast<double>(value), std::is_same_v<T, float>);
    } else {
        return std::to_chars(first, last, value);
    }
}

/// std::from_chars for every number the game reads; floats and doubles in the general format.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !kStdFloatChars) {
        return compat::ParseNumber(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

/// std::from_chars of an integer in the given base.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, int base) {
    return std::from_chars(first, last, value, base);
}

}  // namespace drill
