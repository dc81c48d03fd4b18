#include "platform/blit.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/pen.hpp"

namespace astravex {
namespace {

using detail::div255;

// The source pixel's alpha times the whole-surface opacity.
uint32_t effective_alpha(uint32_t s, uint32_t opacity) {
    const uint32_t a = s >> 24;
    return opacity == 255 ? a : div255(a * opacity);
}

// What an Alpha blit reads of each source pixel: all of it, or its alpha with an ink.
struct Source {
    uint32_t keep = 0xFFFFFFFFu;
    uint32_t ink = 0;
    uint32_t operator()(uint32_t s) const { return (s & keep) | ink; }
};

uint32_t over(uint32_t d, uint32_t s, uint32_t opacity) {
    const uint32_t a = effective_alpha(s, opacity);
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
    return detail::over_pixel(d, r * a, g * a, b * a, a, (s & 0xFFFFFFu) | (a << 24));
}

#if defined(__wasm_simd128__)
// The page's own 128-bit operations: two pixels widened to 16-bit lanes laid over two opaque
// ones, as over_opaque_pair below.
v128_t over_opaque_lanes(v128_t d, v128_t s, v128_t opacity) {
    const v128_t alpha = wasm_i16x8_shuffle(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const v128_t a = detail::div255_lanes(wasm_i16x8_mul(alpha, opacity));
    const v128_t keep = wasm_i16x8_sub(wasm_i16x8_splat(255), a);
    return detail::div255_lanes(wasm_i16x8_add(wasm_i16x8_mul(s, a), wasm_i16x8_mul(d, keep)));
}

// Two pixels widened to 16-bit lanes, wholly covered by a source of alpha 255, laid over two
// opaque ones: their alpha is the surface's opacity itself, the same in every lane.
v128_t solid_over_opaque_lanes(v128_t d, v128_t s, v128_t opacity, v128_t keep) {
    return detail::div255_lanes(wasm_i16x8_add(wasm_i16x8_mul(s, opacity), wasm_i16x8_mul(d, keep)));
}

// Groups of four pixels, from i on, while each is clear or lies on opaque ground; answers
// where it stopped.
int over_opaque_run(uint32_t* d, const uint32_t* s, int i, int n, uint32_t opacity, Source source) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
    const v128_t keep = wasm_i32x4_splat(static_cast<int32_t>(source.keep));
    const v128_t ink = wasm_i32x4_splat(static_cast<int32_t>(source.ink));
    const v128_t lanes_opacity = wasm_i16x8_splat(static_cast<int16_t>(opacity));
    const v128_t lanes_keep = wasm_i16x8_splat(static_cast<int16_t>(255 - opacity));
    for (; i + 4 <= n; i += 4) {
        const v128_t raw = wasm_v128_load(s + i);
        const v128_t raw_alpha = wasm_v128_and(raw, alpha_mask);
        // Most of a text's box is clear: four clear source pixels leave the ground as it is.
        if (!wasm_v128_any_true(raw_alpha)) continue;
        const v128_t dst = wasm_v128_load(d + i);
        if (!wasm_i32x4_all_true(wasm_i32x4_eq(wasm_v128_and(dst, alpha_mask), alpha_mask))) break;
        const v128_t src = wasm_v128_or(wasm_v128_and(raw, keep), ink);
        // Inside a glyph or a sprite every source pixel is solid: the blend's weights are the
        // opacity for all four, and at full opacity the source itself.
        const bool solid = wasm_i32x4_all_true(wasm_i32x4_eq(raw_alpha, alpha_mask));
        if (solid && opacity == 255) {
            wasm_v128_store(d + i, wasm_v128_or(src, alpha_mask));
            continue;
        }
        const v128_t d_low = wasm_u16x8_extend_low_u8x16(dst), d_high = wasm_u16x8_extend_high_u8x16(dst);
        const v128_t s_low = wasm_u16x8_extend_low_u8x16(src), s_high = wasm_u16x8_extend_high_u8x16(src);
        const v128_t low = solid ? solid_over_opaque_lanes(d_low, s_low, lanes_opacity, lanes_keep)
                                 : over_opaque_lanes(d_low, s_low, lanes_opacity);
        const v128_t high = solid ? solid_over_opaque_lanes(d_high, s_high, lanes_opacity, lanes_keep)
                                  : over_opaque_lanes(d_high, s_high, lanes_opacity);
        wasm_v128_store(d + i, wasm_v128_or(wasm_u8x16_narrow_i16x8(low, high), alpha_mask));
    }
    return i;
}
#elif defined(__SSE2__)
// Two pixels unpacked to 16-bit lanes laid over two opaque ones: every channel becomes
// (s a + d (255 - a)) / 255 rounded. With a = 0 that keeps d and with a = 255 it is s, so
// the three cases of `over` need no branches; the caller sets the alpha, always 255 here.
__m128i over_opaque_pair(__m128i d, __m128i s, __m128i opacity) {
    const __m128i a = detail::div255_lanes(
        _mm_mullo_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF), opacity));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return detail::div255_lanes(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
}

// Groups of four pixels, from i on, while each is clear or lies on opaque ground; answers
// where it stopped.
int over_opaque_run(uint32_t* d, const uint32_t* s, int i, int n, uint32_t opacity, Source source) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(source.keep));
    const __m128i ink = _mm_set1_epi32(static_cast<int>(source.ink));
    const __m128i lanes_opacity = _mm_set1_epi16(static_cast<int16_t>(opacity));
    for (; i + 4 <= n; i += 4) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Most of a text's box is clear: four clear source pixels leave the ground as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(raw, alpha_mask), zero)) == 0xFFFF) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, alpha_mask), alpha_mask)) != 0xFFFF) break;
        const __m128i src = _mm_or_si128(_mm_and_si128(raw, keep), ink);
        const __m128i low =
            over_opaque_pair(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero), lanes_opacity);
        const __m128i high =
            over_opaque_pair(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero), lanes_opacity);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_packus_epi16(low, high), alpha_mask));
    }
    return i;
}
#else
int over_opaque_run(uint32_t*, const uint32_t*, int i, int, uint32_t, Source) { return i; }
#endif

#if defined(ASTRAVEX_AVX2)
__attribute__((target("avx2"))) __m256i div255_lanes_avx2(__m256i v) {
    const __m256i x = _mm256_add_epi16(v, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// over_opaque_pair on four pixels at once.
__attribute__((target("avx2"))) __m256i over_opaque_quad(__m256i d, __m256i s, __m256i opacity) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i a = div255_lanes_avx2(_mm256_mullo_epi16(alpha, opacity));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return div255_lanes_avx2(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, keep)));
}

// over_opaque_run eight pixels at a time. The unpacks and the pack work within each half
// of the register, so the pixels come back in their order.
__attribute__((target("avx2"))) int over_opaque_run_avx2(uint32_t* d, const uint32_t* s, int i, int n,
                                                         uint32_t opacity, Source source) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(source.keep));
    const __m256i ink = _mm256_set1_epi32(static_cast<int>(source.ink));
    const __m256i lanes_opacity = _mm256_set1_epi16(static_cast<int16_t>(opacity));
    for (; i + 8 <= n; i += 8) {
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(raw, alpha_mask), zero)) == -1) continue;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(dst, alpha_mask), alpha_mask)) != -1)
            break;
        const __m256i src = _mm256_or_si256(_mm256_and_si256(raw, keep), ink);
        const __m256i low =
            over_opaque_quad(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi8(src, zero), lanes_opacity);
        const __m256i high =
            over_opaque_quad(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi8(src, zero), lanes_opacity);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), alpha_mask));
    }
    return i;
}
#endif

// The widest groups the processor has first, then groups of four.
int over_opaque_groups(uint32_t* d, const uint32_t* s, int i, int n, uint32_t opacity, Source source) {
#if defined(ASTRAVEX_AVX2)
    if (has_avx2()) i = over_opaque_run_avx2(d, s, i, n, opacity, source);
#endif
    return over_opaque_run(d, s, i, n, opacity, source);
}

// Runs of opaque destination go four pixels at a time; a group with a translucent
// destination pixel, and the tail, go one by one.
void alpha_row(uint32_t* d, const uint32_t* s, int n, uint32_t opacity, Source source) {
    int i = 0;
    while (i < n) {
        i = over_opaque_groups(d, s, i, n, opacity, source);
        const int scalar_end = std::min(n, i + 4);
        for (; i < scalar_end; ++i) d[i] = over(d[i], source(s[i]), opacity);
    }
}

void add_row(uint32_t* d, const uint32_t* s, int n, uint32_t opacity) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = effective_alpha(s[i], opacity);
        if (a == 0) continue;
        const uint32_t r = std::min<uint32_t>(((d[i] >> 16) & 0xFF) + div255(((s[i] >> 16) & 0xFF) * a), 255);
        const uint32_t g = std::min<uint32_t>(((d[i] >> 8) & 0xFF) + div255(((s[i] >> 8) & 0xFF) * a), 255);
        const uint32_t b = std::min<uint32_t>((d[i] & 0xFF) + div255((s[i] & 0xFF) * a), 255);
        d[i] = (d[i] & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

void multiply_row(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= div255(((d[i] >> shift) & 0xFF) * ((s[i] >> shift) & 0xFF)) << shift;
        d[i] = out;
    }
}

template <class RowOp>
void for_each_clipped_row(Surface& dst, const Surface& src, int x, int y, RowOp op) {
    if (dst.empty() || src.empty()) return;
    const int64_t left = std::max<int64_t>(0, -int64_t{x});
    const int64_t top = std::max<int64_t>(0, -int64_t{y});
    const int64_t right = std::min<int64_t>(src.width(), int64_t{dst.width()} - x);
    const int64_t bottom = std::min<int64_t>(src.height(), int64_t{dst.height()} - y);
    if (left >= right || top >= bottom) return;
    const int n = static_cast<int>(right - left);
    for (int64_t sy = top; sy < bottom; ++sy)
        op(dst.row(static_cast<int>(sy + y)) + left + x, src.row(static_cast<int>(sy)) + left, n);
}

}  // namespace

void blit(Surface& dst, const Surface& src, int x, int y, BlitMode mode) {
    const uint32_t opacity = src.opacity();
    if (opacity == 0 && (mode == BlitMode::Alpha || mode == BlitMode::Add)) return;
    for_each_clipped_row(dst, src, x, y, [&](uint32_t* d, const uint32_t* s, int n) {
        switch (mode) {
            case BlitMode::Alpha:
                alpha_row(d, s, n, opacity, Source{});
                break;
            case BlitMode::Add:
                add_row(d, s, n, opacity);
                break;
            case BlitMode::Multiply:
                multiply_row(d, s, n);
                break;
            case BlitMode::Copy:
                std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
                break;
        }
    });
}

void blit_inked(Surface& dst, const Surface& src, int x, int y, Color ink, int opacity) {
    const auto whole = static_cast<uint32_t>(clamp_channel(opacity));
    if (whole == 0) return;
    const Source source{0xFF000000u, pack(ink) & 0xFFFFFFu};
    for_each_clipped_row(dst, src, x, y,
                         [&](uint32_t* d, const uint32_t* s, int n) { alpha_row(d, s, n, whole, source); });
}

}  // namespace astravex
