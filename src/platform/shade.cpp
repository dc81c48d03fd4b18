#include "platform/shade.hpp"

#include <algorithm>
#include <utility>

#include "platform/simd.hpp"

namespace astravex {

namespace {

// Channel c darkened by factor k to the nearest level, (c * k + 2^15) >> 16: (c * 256) * k / 65536
// is c * k in 8.8 fixed point, rounded back to a whole level. The vector paths below compute
// exactly this.
uint32_t darken_channel(uint32_t c, uint32_t k) { return ((((c << 8) * k) >> 16) + 128) >> 8; }

uint32_t darken_pixel(uint32_t p, uint32_t k, int passes) {
    for (int pass = 0; pass < passes; ++pass)
        p = (p & 0xFF000000u) | (darken_channel((p >> 16) & 0xFF, k) << 16) |
            (darken_channel((p >> 8) & 0xFF, k) << 8) | darken_channel(p & 0xFF, k);
    return p;
}

#if defined(__wasm_simd128__)
// A channel times half its even factor is c * k / 2, and WebAssembly's rounding Q15 multiply
// takes (c * k / 2 + 2^14) >> 15, which is the (c * k + 2^15) >> 16 of darken_channel: one
// instruction for the whole sum. Its saturation only meets -32768 squared, and these lanes are
// never negative.
// A darkened channel stays a byte, so a second pass works on the lanes the first left,
// without narrowing and widening again in between. The count is fixed at compile time: a
// count read at run time would cost each group of pixels a loop of its own.
template <int PASSES>
v128_t darken_lanes(v128_t channels, v128_t half_factors) {
    for (int pass = 0; pass < PASSES; ++pass) channels = wasm_i16x8_q15mulr_sat(channels, half_factors);
    return channels;
}

// Four pixels darkened, alpha too: the page's order sets it opaque afterwards anyway.
template <int PASSES>
v128_t darken_all_bytes(v128_t pixels, const uint16_t* factors) {
    const v128_t k = wasm_u16x8_shr(wasm_v128_load64_zero(factors), 1);
    // Each pixel's half factor in all four of its channel lanes.
    const v128_t k01 = wasm_i16x8_shuffle(k, k, 0, 0, 0, 0, 1, 1, 1, 1);
    const v128_t k23 = wasm_i16x8_shuffle(k, k, 2, 2, 2, 2, 3, 3, 3, 3);
    const v128_t low = darken_lanes<PASSES>(wasm_u16x8_extend_low_u8x16(pixels), k01);
    const v128_t high = darken_lanes<PASSES>(wasm_u16x8_extend_high_u8x16(pixels), k23);
    return wasm_u8x16_narrow_i16x8(low, high);
}

// Four pixels darkened, their alpha kept.
template <int PASSES>
v128_t darken_group(v128_t pixels, const uint16_t* factors, v128_t alpha_mask) {
    const v128_t colour = wasm_v128_andnot(darken_all_bytes<PASSES>(pixels, factors), alpha_mask);
    return wasm_v128_or(colour, wasm_v128_and(pixels, alpha_mask));
}

// Black stays black: the title's and many screens' ground is mostly that.
bool black_group(v128_t pixels, v128_t alpha_mask) {
    return !wasm_v128_any_true(wasm_v128_andnot(pixels, alpha_mask));
}

// The page's order of four pixels' bytes (red, green, blue, 255) from the game's (blue, green,
// red, alpha).
v128_t rgba_group(v128_t pixels, v128_t opaque) {
    return wasm_v128_or(
        wasm_i8x16_shuffle(pixels, pixels, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque);
}

template <int PASSES>
int darken_run(uint32_t* row, const uint16_t* factors, int x, int end) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    for (; x + 4 <= end; x += 4) {
        const v128_t pixels = wasm_v128_load(row + x);
        if (!black_group(pixels, alpha_mask))
            wasm_v128_store(row + x, darken_group<PASSES>(pixels, factors + x, alpha_mask));
    }
    return x;
}

// Pixels [x, end) into the page's order, `group` converting each four at `x`; answers where it
// stopped. Sixteen black pixels in a row, most of a dark screen, come out opaque black in one
// step: black stays black under any shade.
template <class Group>
int page_run(const uint32_t* row, uint32_t* to, int x, int end, Group group) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    for (; x + 16 <= end; x += 16) {
        const v128_t a = wasm_v128_load(row + x), b = wasm_v128_load(row + x + 4);
        const v128_t c = wasm_v128_load(row + x + 8), d = wasm_v128_load(row + x + 12);
        if (black_group(wasm_v128_or(wasm_v128_or(a, b), wasm_v128_or(c, d)), alpha_mask)) {
            for (int i = 0; i < 16; i += 4) wasm_v128_store(to + x + i, alpha_mask);
            continue;
        }
        wasm_v128_store(to + x, group(a, x));
        wasm_v128_store(to + x + 4, group(b, x + 4));
        wasm_v128_store(to + x + 8, group(c, x + 8));
        wasm_v128_store(to + x + 12, group(d, x + 12));
    }
    for (; x + 4 <= end; x += 4) wasm_v128_store(to + x, group(wasm_v128_load(row + x), x));
    return x;
}

template <int PASSES>
int darken_rgba_run(const uint32_t* row, uint32_t* to, const uint16_t* factors, int x, int end) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    return page_run(row, to, x, end, [&](v128_t pixels, int at) {
        return rgba_group(
            black_group(pixels, alpha_mask) ? pixels : darken_all_bytes<PASSES>(pixels, factors + at),
            alpha_mask);
    });
}

// Pixels [x, end) four at a time for the one or two passes the frames lay; answers where it
// stopped, and leaves other counts to the one-at-a-time loop.
int darken_run(uint32_t* row, const uint16_t* factors, int x, int end, int passes) {
    if (passes == 1) return darken_run<1>(row, factors, x, end);
    if (passes == 2) return darken_run<2>(row, factors, x, end);
    return x;
}

// The same, darkened into `to` in the page's order.
int darken_rgba_run(const uint32_t* row, uint32_t* to, const uint16_t* factors, int x, int end, int passes) {
    if (passes == 1) return darken_rgba_run<1>(row, to, factors, x, end);
    if (passes == 2) return darken_rgba_run<2>(row, to, factors, x, end);
    return x;
}

// Pixels [x, end) in the page's order, unshaded; answers where it stopped.
int rgba_run(const uint32_t* row, uint32_t* to, int x, int end) {
    const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    return page_run(row, to, x, end, [&](v128_t pixels, int) { return rgba_group(pixels, opaque); });
}
#elif defined(__SSE2__)
// Two pixels unpacked to 16-bit lanes, each lane darkened by its pixel's factor.
__m128i darken_pair(__m128i pixels, __m128i factors) {
    const __m128i product = _mm_mulhi_epu16(_mm_slli_epi16(pixels, 8), factors);
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_set1_epi16(128)), 8);
}

// A darkened channel stays a byte: a second pass goes on from the first one's lanes.
__m128i darken_pair(__m128i pixels, __m128i factors, int passes) {
    for (int pass = 0; pass < passes; ++pass) pixels = darken_pair(pixels, factors);
    return pixels;
}

// Pixels [x, end) four at a time; answers where it stopped.
int darken_run(uint32_t* row, const uint16_t* factors, int x, int end, int passes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= end; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(factors + x));
        const __m128i k_pairs = _mm_unpacklo_epi16(k, k);  // k0 k0 k1 k1 k2 k2 k3 k3
        const __m128i low =
            darken_pair(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(k_pairs, k_pairs), passes);
        const __m128i high =
            darken_pair(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(k_pairs, k_pairs), passes);
        const __m128i colour = _mm_andnot_si128(alpha_mask, _mm_packus_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_or_si128(colour, _mm_and_si128(pixels, alpha_mask)));
    }
    return x;
}
#else
int darken_run(uint32_t*, const uint16_t*, int x, int, int) { return x; }
#endif

#if !defined(__wasm_simd128__)
// Only the page takes its pixels in its own order; elsewhere the one-at-a-time loops do.
int darken_rgba_run(const uint32_t*, uint32_t*, const uint16_t*, int x, int, int) { return x; }
int rgba_run(const uint32_t*, uint32_t*, int x, int) { return x; }
#endif

#if defined(ASTRAVEX_AVX2)
// Four pixels widened to 16-bit lanes, each lane darkened by its pixel's factor.
__attribute__((target("avx2"))) inline __m256i darken_four(__m128i pixels, __m256i factors, int passes) {
    __m256i channels = _mm256_cvtepu8_epi16(pixels);
    for (int pass = 0; pass < passes; ++pass) {
        const __m256i product = _mm256_mulhi_epu16(_mm256_slli_epi16(channels, 8), factors);
        channels = _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_set1_epi16(128)), 8);
    }
    return channels;
}

// The same sums eight pixels at a time, for processors that have the wider registers.
__attribute__((target("avx2"))) int darken_run_avx2(uint32_t* row, const uint16_t* factors, int x, int end,
                                                    int passes) {
    const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= end; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(factors + x));
        const __m128i k_low = _mm_unpacklo_epi16(k, k), k_high = _mm_unpackhi_epi16(k, k);
        // Each pixel's factor in all four of its channel lanes.
        const __m256i k03 =
            _mm256_set_m128i(_mm_unpackhi_epi32(k_low, k_low), _mm_unpacklo_epi32(k_low, k_low));
        const __m256i k47 =
            _mm256_set_m128i(_mm_unpackhi_epi32(k_high, k_high), _mm_unpacklo_epi32(k_high, k_high));
        const __m256i low = darken_four(_mm256_castsi256_si128(pixels), k03, passes);
        const __m256i high = darken_four(_mm256_extracti128_si256(pixels, 1), k47, passes);
        // The pack interleaves the halves (pixels 0 1 4 5 2 3 6 7); the permute puts them back.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
        const __m256i result =
            _mm256_or_si256(_mm256_andnot_si256(alpha_mask, packed), _mm256_and_si256(pixels, alpha_mask));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), result);
    }
    return x;
}
#endif

// The widest run the processor has, then four at a time, then one at a time.
int darken_vector_run(uint32_t* row, const uint16_t* factors, int x, int end, int passes) {
#if defined(ASTRAVEX_AVX2)
    if (has_avx2()) x = darken_run_avx2(row, factors, x, end, passes);
#endif
    return darken_run(row, factors, x, end, passes);
}

uint32_t to_rgba(uint32_t p) {
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Row y's pixels [x, end) converted to the page's order, unshaded.
void rgba_span(const uint32_t* row, uint32_t* to, int x, int end) {
    for (x = rgba_run(row, to, x, end); x < end; ++x) to[x] = to_rgba(row[x]);
}

// Row y's pixels the shade may change, within the first `columns` of the row: none on a row
// below the shade's, none past its width.
std::pair<int, int> shaded_span(const Shade& shade, int y, int columns) {
    if (y >= shade.height) return {0, 0};
    const int end = std::min({shade.spans[y].second, shade.width, columns});
    return {std::min(shade.spans[y].first, end), end};
}

}  // namespace

void lay_shade(Surface& surface, const Shade& shade) {
    for (int y = 0; y < surface.height(); ++y) {
        uint32_t* row = surface.row(y);
        const uint16_t* factors = shade.factors + static_cast<size_t>(y) * shade.width;
        const auto [first, end] = shaded_span(shade, y, surface.width());
        for (int x = darken_vector_run(row, factors, first, end, shade.passes); x < end; ++x)
            row[x] = darken_pixel(row[x], factors[x], shade.passes);
    }
}

void shade_to_rgba(const Surface& surface, const Shade& shade, uint32_t* to) {
    const int columns = surface.width();
    for (int y = 0; y < surface.height(); ++y, to += columns) {
        const uint32_t* row = surface.row(y);
        const uint16_t* factors = shade.factors + static_cast<size_t>(y) * shade.width;
        const auto [first, end] = shaded_span(shade, y, columns);
        rgba_span(row, to, 0, first);
        for (int x = darken_rgba_run(row, to, factors, first, end, shade.passes); x < end; ++x)
            to[x] = to_rgba(darken_pixel(row[x], factors[x], shade.passes));
        rgba_span(row, to, end, columns);
    }
}

}  // namespace astravex
