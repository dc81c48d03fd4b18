#include "platform/pen.hpp"

namespace astravex::detail {
Pen::Pen(Surface& surface, Color c, Blend blend) : surface_(surface) {
    if (surface.empty() || c.a == 0) return;
    packed_ = pack(c);
    alpha_ = c.a;
    if (blend == Blend::Add) {
        mode_ = Mode::Add;
        r_ = div255(c.r * alpha_);
        g_ = div255(c.g * alpha_);
        b_ = div255(c.b * alpha_);
        if (r_ == 0 && g_ == 0 && b_ == 0) mode_ = Mode::None;
    } else if (c.a == 255) {
        mode_ = Mode::Overwrite;
    } else {
        mode_ = Mode::Over;
        r_ = c.r * alpha_;
        g_ = c.g * alpha_;
        b_ = c.b * alpha_;
    }
}

#if defined(__wasm_simd128__)
namespace {
// The runs below in the page's own 128-bit operations: the same sums, lane for lane.
int over_opaque_run(uint32_t* p, int i, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t alpha) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
    const auto lane = [](uint32_t v) { return static_cast<int16_t>(v); };
    const v128_t ink = wasm_i16x8_make(lane(b), lane(g), lane(r), 0, lane(b), lane(g), lane(r), 0);
    const v128_t keep = wasm_i16x8_splat(lane(255 - alpha));
    for (; i + 4 <= n; i += 4) {
        const v128_t dst = wasm_v128_load(p + i);
        if (!wasm_i32x4_all_true(wasm_i32x4_eq(wasm_v128_and(dst, alpha_mask), alpha_mask))) break;
        const v128_t low =
            div255_lanes(wasm_i16x8_add(ink, wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(dst), keep)));
        const v128_t high =
            div255_lanes(wasm_i16x8_add(ink, wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(dst), keep)));
        wasm_v128_store(p + i, wasm_v128_or(wasm_u8x16_narrow_i16x8(low, high), alpha_mask));
    }
    return i;
}

int add_run(uint32_t* p, int n, uint32_t weighted) {
    const v128_t ink = wasm_i32x4_splat(static_cast<int32_t>(weighted));
    int i = 0;
    for (; i + 4 <= n; i += 4) wasm_v128_store(p + i, wasm_u8x16_add_sat(wasm_v128_load(p + i), ink));
    return i;
}
}  // namespace
#elif defined(__SSE2__)
namespace {
// Groups of four pixels from i on while all four are opaque, each channel the "over" of
// over_pixel in 16-bit lanes: (ink + d (255 - alpha)) / 255 rounded, alpha kept full.
// Answers where it stopped.
int over_opaque_run(uint32_t* p, int i, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto lane = [](uint32_t v) { return static_cast<int16_t>(v); };
    const __m128i ink = _mm_set_epi16(0, lane(r), lane(g), lane(b), 0, lane(r), lane(g), lane(b));
    const __m128i keep = _mm_set1_epi16(lane(255 - alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, alpha_mask), alpha_mask)) != 0xFFFF) break;
        const __m128i low =
            div255_lanes(_mm_add_epi16(ink, _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep)));
        const __m128i high =
            div255_lanes(_mm_add_epi16(ink, _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                         _mm_or_si128(_mm_packus_epi16(low, high), alpha_mask));
    }
    return i;
}

// Four pixels at a time: the byte-wise saturating add is the clamped sum of each channel,
// and adds nothing to alpha.
int add_run(uint32_t* p, int n, uint32_t weighted) {
    const __m128i ink = _mm_set1_epi32(static_cast<int>(weighted));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_adds_epu8(dst, ink));
    }
    return i;
}
}  // namespace
#else
namespace {
int over_opaque_run(uint32_t*, int i, int, uint32_t, uint32_t, uint32_t, uint32_t) { return i; }
int add_run(uint32_t*, int, uint32_t) { return 0; }
}  // namespace
#endif

void Pen::blend_run(uint32_t* p, int n) const {
    if (mode_ == Mode::Over) {
        // Opaque ground goes four at a time; a group with a translucent pixel, and the
        // tail, one by one.
        int i = 0;
        while (i < n) {
            i = over_opaque_run(p, i, n, r_, g_, b_, alpha_);
            for (const int scalar_end = std::min(n, i + 4); i < scalar_end; ++i)
                p[i] = over_pixel(p[i], r_, g_, b_, alpha_, packed_);
        }
        return;
    }
    for (int i = add_run(p, n, (r_ << 16) | (g_ << 8) | b_); i < n; ++i) {
        const uint32_t d = p[i];
        const uint32_t r = std::min<uint32_t>(((d >> 16) & 0xFF) + r_, 255);
        const uint32_t g = std::min<uint32_t>(((d >> 8) & 0xFF) + g_, 255);
        const uint32_t b = std::min<uint32_t>((d & 0xFF) + b_, 255);
        p[i] = (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace astravex::detail
