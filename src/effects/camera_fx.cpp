#include "effects/camera_fx.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/simd.hpp"

namespace astravex {

namespace {
constexpr double SHAKE_DECAY_PER_SECOND = 8.0;  // amplitude kept per frame: 1 - 8 dt
constexpr int SCANLINE_SPACING = 4;
constexpr int SCANLINE_THICKNESS = 2;
constexpr int SCANLINE_ALPHA = 60;
constexpr int VIGNETTE_RING_WIDTH = 2;
constexpr double VIGNETTE_DARKEST_ALPHA = 200;  // approached towards the centre
constexpr int VIGNETTE_OPACITY = 120;           // the vignette is laid at 120/255 of its alpha
// A darkening factor k keeps k / 65536 of each channel; 65535 stands for "all of it",
// which the rounding below maps back to the channel itself.
constexpr double FACTOR_SCALE = 65536.0;
constexpr uint16_t FACTOR_KEEP_ALL = 0xFFFF;

Surface build_scanlines(int width, int height) {
    Surface overlay(width, height);
    for (int y = 0; y <= height - SCANLINE_SPACING; y += SCANLINE_SPACING)
        fill_rect(overlay, {0, y, width, SCANLINE_THICKNESS}, Color{0, 0, 0, SCANLINE_ALPHA});
    return overlay;
}

int vignette_alpha(int ring_radius, int outer_radius) {
    const double edge = 1.0 - static_cast<double>(ring_radius) / outer_radius;
    return clamp_channel(static_cast<int>(VIGNETTE_DARKEST_ALPHA * edge * edge));
}

Surface build_vignette(int width, int height) {
    Surface overlay(width, height);
    const int outer = std::min(width, height) / 2;
    // The rings tile the disc without overlapping, so each lands on clear pixels and keeps
    // its own alpha.
    for (int i = outer; i >= 2; i -= VIGNETTE_RING_WIDTH)
        circle(overlay, width / 2, height / 2, i, Color{0, 0, 0, vignette_alpha(i, outer)},
               VIGNETTE_RING_WIDTH);
    return overlay;
}

// The share of a channel left after laying a black pixel of this alpha over it.
double kept_share(double alpha) { return 1.0 - alpha / 255.0; }

// Channel c darkened by factor k: (c * 256) * k / 65536 is c * k in 8.8 fixed point,
// rounded back to a whole level. The vector path below computes exactly this.
uint32_t darken_channel(uint32_t c, uint32_t k) { return ((((c << 8) * k) >> 16) + 128) >> 8; }

uint32_t darken_pixel(uint32_t p, uint32_t k, int passes) {
    for (int pass = 0; pass < passes; ++pass)
        p = (p & 0xFF000000u) | (darken_channel((p >> 16) & 0xFF, k) << 16) |
            (darken_channel((p >> 8) & 0xFF, k) << 8) | darken_channel(p & 0xFF, k);
    return p;
}

#if defined(__wasm_simd128__)
// WebAssembly has no high-half multiply, and the page would pay several instructions for
// each one; splitting the factor into its two bytes keeps every product within 16 bits and
// gives the same whole part: c * k / 256 = c * (k >> 8) + c * (k & 0xFF) / 256.
v128_t darken_lanes(v128_t channels, v128_t factors) {
    const v128_t high_part = wasm_i16x8_mul(channels, wasm_u16x8_shr(factors, 8));
    const v128_t low_part =
        wasm_u16x8_shr(wasm_i16x8_mul(channels, wasm_v128_and(factors, wasm_i16x8_splat(0xFF))), 8);
    return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(high_part, low_part), wasm_i16x8_splat(128)), 8);
}

// A darkened channel stays a byte, so a second pass works on the lanes the first left,
// without narrowing and widening again in between.
v128_t darken_lanes(v128_t channels, v128_t factors, int passes) {
    for (int pass = 0; pass < passes; ++pass) channels = darken_lanes(channels, factors);
    return channels;
}

// Pixels [x, end) four at a time; answers where it stopped.
int darken_run(uint32_t* row, const uint16_t* factors, int x, int end, int passes) {
    const v128_t alpha_mask = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    for (; x + 4 <= end; x += 4) {
        const v128_t pixels = wasm_v128_load(row + x);
        // Black stays black: the title's and many screens' ground is mostly that.
        if (!wasm_v128_any_true(wasm_v128_andnot(pixels, alpha_mask))) continue;
        const v128_t k = wasm_v128_load64_zero(factors + x);
        // Each pixel's factor in all four of its channel lanes.
        const v128_t k01 = wasm_i16x8_shuffle(k, k, 0, 0, 0, 0, 1, 1, 1, 1);
        const v128_t k23 = wasm_i16x8_shuffle(k, k, 2, 2, 2, 2, 3, 3, 3, 3);
        const v128_t low = darken_lanes(wasm_u16x8_extend_low_u8x16(pixels), k01, passes);
        const v128_t high = darken_lanes(wasm_u16x8_extend_high_u8x16(pixels), k23, passes);
        const v128_t colour = wasm_v128_andnot(wasm_u8x16_narrow_i16x8(low, high), alpha_mask);
        wasm_v128_store(row + x, wasm_v128_or(colour, wasm_v128_and(pixels, alpha_mask)));
    }
    return x;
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
}  // namespace

AdvancedCameraFX::AdvancedCameraFX(int width_, int height_)
    : width(width_),
      height(height_),
      scanlines(build_scanlines(width_, height_)),
      vignette(build_vignette(width_, height_)) {
    fold_overlays();
}

void AdvancedCameraFX::fold_overlays() {
    darkening_.assign(static_cast<size_t>(width) * height, FACTOR_KEEP_ALL);
    spans_.assign(height, {0, 0});
    for (int y = 0; y < height; ++y) {
        const uint32_t* shade = vignette.row(y);
        const uint32_t* lines = scanlines.row(y);
        int first = width, last = -1;
        for (int x = 0; x < width; ++x) {
            const double shade_alpha = (shade[x] >> 24) * VIGNETTE_OPACITY / 255.0;
            const double kept = kept_share(shade_alpha) * kept_share(lines[x] >> 24);
            const auto factor =
                static_cast<uint16_t>(std::min<long>(FACTOR_KEEP_ALL, std::lround(kept * FACTOR_SCALE)));
            darkening_[static_cast<size_t>(y) * width + x] = factor;
            if (factor != FACTOR_KEEP_ALL) {
                first = std::min(first, x);
                last = x;
            }
        }
        if (last >= first) spans_[y] = {first, last + 1};
    }
}

void AdvancedCameraFX::trigger_shake(double intensity, double duration) {
    shake_intensity = std::max(shake_intensity, intensity);
    shake_duration = std::max(shake_duration, duration);
}

std::pair<int, int> AdvancedCameraFX::advance(double dt) {
    std::pair<int, int> offset{0, 0};
    if (shake_duration > 0) {
        shake_duration -= dt;
        shake_intensity *= 1.0 - SHAKE_DECAY_PER_SECOND * dt;
        const int m = px(shake_intensity);
        if (m > 0) {
            offset.first = rand_int(-m, m);
            offset.second = rand_int(-m, m);
        }
    } else {
        shake_intensity = 0;
    }
    return offset;
}

void AdvancedCameraFX::darken(Surface& surface, int passes) const {
    const int rows = std::min(height, surface.height());
    const int columns = std::min(width, surface.width());
    for (int y = 0; y < rows; ++y) {
        uint32_t* row = surface.row(y);
        const uint16_t* factors = darkening_.data() + static_cast<size_t>(y) * width;
        const int end = std::min(spans_[y].second, columns);
        for (int x = darken_vector_run(row, factors, spans_[y].first, end, passes); x < end; ++x)
            row[x] = darken_pixel(row[x], factors[x], passes);
    }
}

}  // namespace astravex
