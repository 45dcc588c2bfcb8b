#pragma once
// The coroutine library under one name, `coro`: the standard one where the library has it, the experimental one
// where it does not (the browser toolchain's libc++ 13).

#if __has_include(<coroutine>)
#include <coroutine>
#define DRILL_STD_COROUTINE 1
#else
#include <experimental/coroutine>
#endif

namespace drill {

#if defined(DRILL_STD_COROUTINE)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

}  // namespace drill
