// What the C++ library of Debian's emscripten (3.1.6) still lacks of C++20, for the shared sources;
// included before every source file of the web build.
#pragma once

#include <bit>
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// The compiler has the builtin; only the library's name for it is missing.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
