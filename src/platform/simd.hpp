#pragma once

// The vector instructions the pixel loops may use: WebAssembly's SIMD128 in the page, SSE2
// wherever the compiler targets it, and wider AVX2 runs on x86-64 processors that have them,
// picked when the program runs.
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ASTRAVEX_AVX2 1
#include <immintrin.h>
#endif

namespace astravex {

#if defined(ASTRAVEX_AVX2)
inline bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace astravex
