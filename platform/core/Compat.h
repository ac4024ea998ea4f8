#pragma once
// The few C++20 library pieces that the web build's standard library (libc++ 13) lacks, behind one
// header: coroutines live in std::experimental there.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace compat_coro = std;
#else
#include <experimental/coroutine>
namespace compat_coro = std::experimental;
#endif

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace compat {
/// std::bit_cast, which the web build's library lacks.
template <class To, class From> To BitCast(const From& _from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &_from, sizeof to);
    return to;
}
/// The shortest decimal text that reads back to _value (a finite float), read as a double:
/// 0.1f gives 0.1, not 0.10000000149011612. Written without std::to_chars for floats, which the
/// web build's library lacks.
double ShortestFloatAsDouble(float _value);
} // namespace compat
