#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/draw.hpp"
#include "platform/simd.hpp"

namespace astravex::detail {

// Lays one colour into a surface a horizontal span at a time. Every shape ends here, so
// clipping and blending live in one place.
class Pen {
public:
    Pen(Surface& surface, Color c, Blend blend);

    // False when nothing would change: an empty surface or a fully transparent colour.
    bool visible() const { return mode_ != Mode::None; }
    int width() const { return surface_.width(); }
    int height() const { return surface_.height(); }

    // Pixels x0..x1 (inclusive) of row y; anything outside the surface is dropped.
    void span(int64_t x0, int64_t x1, int64_t y) const {
        if (y < 0 || y >= surface_.height() || mode_ == Mode::None) return;
        x0 = std::max<int64_t>(x0, 0);
        x1 = std::min<int64_t>(x1, surface_.width() - 1);
        if (x0 > x1) return;
        uint32_t* p = surface_.row(static_cast<int>(y)) + x0;
        const int n = static_cast<int>(x1 - x0 + 1);
        if (mode_ == Mode::Overwrite)
            std::fill_n(p, n, packed_);
        else
            blend_run(p, n);
    }

private:
    enum class Mode { None, Overwrite, Over, Add };
    void blend_run(uint32_t* p, int n) const;

    Surface& surface_;
    Mode mode_ = Mode::None;
    uint32_t packed_ = 0;
    uint32_t alpha_ = 0;
    uint32_t r_ = 0, g_ = 0, b_ = 0;  // Over: channel * alpha; Add: channel weighted by alpha
};

// v / 255 rounded to nearest, for v up to 255 * 255 * 2.
constexpr uint32_t div255(uint32_t v) { return (v + 127) / 255; }

// Porter-Duff "over" of a colour (channels premultiplied by `alpha`) onto one pixel.
// Inline: it is the inner step of every translucent span and blit.
inline uint32_t over_pixel(uint32_t dst, uint32_t r_alpha, uint32_t g_alpha, uint32_t b_alpha, uint32_t alpha,
                           uint32_t straight) {
    const uint32_t dst_alpha = dst >> 24;
    const uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    if (dst_alpha == 255) {
        const uint32_t keep = 255 - alpha;
        return 0xFF000000u | (div255(r_alpha + dr * keep) << 16) | (div255(g_alpha + dg * keep) << 8) |
               div255(b_alpha + db * keep);
    }
    if (dst_alpha == 0) return straight;
    // Both partly transparent: the result's alpha is the union of the two coverages and
    // its colour their coverage-weighted mean.
    const uint32_t dst_weight = div255(dst_alpha * (255 - alpha));
    const uint32_t out_alpha = alpha + dst_weight;
    const uint32_t half = out_alpha / 2;
    return (out_alpha << 24) | (((r_alpha + dr * dst_weight + half) / out_alpha) << 16) |
           (((g_alpha + dg * dst_weight + half) / out_alpha) << 8) |
           ((b_alpha + db * dst_weight + half) / out_alpha);
}

#if defined(__wasm_simd128__)
// div255 on 16-bit lanes, as below.
inline v128_t div255_lanes(v128_t v) {
    const v128_t x = wasm_i16x8_add(v, wasm_i16x8_splat(127));
    return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(x, wasm_i16x8_splat(1)), wasm_u16x8_shr(x, 8)), 8);
}
#elif defined(__SSE2__)
// div255 on 16-bit lanes: (v + 127) / 255 equals (x + 1 + (x >> 8)) >> 8 with x = v + 127
// for every v up to 255 * 255, the most a lane holds in the blends.
inline __m128i div255_lanes(__m128i v) {
    const __m128i x = _mm_add_epi16(v, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

}  // namespace astravex::detail
