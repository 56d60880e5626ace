/*
 * Computes through compiler builtins that report whether the exact result fits, so that no
 * undefined signed overflow takes place.
 */
#pragma once

#include <cstdint>

#include "Rtl/Exceptions.h"

// Signed 32-bit arithmetic that throws EIntOverflow instead of wrapping.
inline int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    // 65536 * 32768 is 2147483648, one above the largest int32_t, and throws.
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}
