#pragma once
// 32-bit balance arithmetic that refuses instead of wrapping: nullopt when the exact result
// does not fit.
#include <cstdint>
#include <optional>

namespace rewards {

inline std::optional<int32_t> CheckedAdd(int32_t a, int32_t b) {
    int32_t out;
    if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
    return out;
}

inline std::optional<int32_t> CheckedMul(int32_t a, int32_t b) {
    int32_t out;
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return out;
}

}  // namespace rewards
