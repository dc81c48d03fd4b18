#include "platform/screen_scaler.hpp"

#include <algorithm>

#include "platform/simd.hpp"

namespace astravex {
namespace {

using Tap = ScreenScaler::Tap;

constexpr int WHOLE = 128;                 // a weight of 128 128ths takes all of a pixel
constexpr uint32_t BLACK = 0xFF000000u;    // what the shake uncovers
constexpr int64_t ONE = int64_t{1} << 16;  // positions in 16.16 fixed point

// Where each of `target` positions falls in `source` pixels: centres mapped onto centres,
// positions before the first centre on the first pixel, after the last centre on the last
// (as the index before it with the whole weight on the last, so that two pixels can be read).
std::vector<Tap> taps(int source, int target) {
    std::vector<Tap> out(static_cast<size_t>(target));
    const int64_t step = (int64_t{source} << 16) / target;
    int64_t position = ONE / 2 * source / target - ONE / 2;
    for (Tap& tap : out) {
        const int64_t index = position >> 16;
        if (source < 2 || position < 0)
            tap = {0, 0};
        else if (index > source - 2)
            tap = {source - 2, WHOLE};
        else
            tap = {static_cast<int>(index), static_cast<int>((position >> 9) & (WHOLE - 1))};
        position += step;
    }
    return out;
}

// Every channel of a and b mixed as (a (128 - w) + b w) / 128, rounded; red and blue, then
// alpha and green, each pair at once in the two halves of a word. The vector paths compute
// exactly this.
uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    constexpr uint32_t PAIRS = 0x00FF00FFu, ROUND = 0x00400040u;
    const uint32_t keep = WHOLE - w;
    const uint32_t rb = (((a & PAIRS) * keep + (b & PAIRS) * w + ROUND) >> 7) & PAIRS;
    const uint32_t ag = ((((a >> 8) & PAIRS) * keep + ((b >> 8) & PAIRS) * w + ROUND) >> 7) & PAIRS;
    return rb | (ag << 8);
}

// ---- across: out[x] for scaled columns [x, end) of one source row; each answers where it stopped

int across_portable(const uint32_t* source, const Tap* columns, uint32_t* out, int x, int end) {
    for (; x < end; ++x) {
        const Tap& tap = columns[x];
        out[x] =
            tap.weight == 0 ? source[tap.index] : blend(source[tap.index], source[tap.index + 1], tap.weight);
    }
    return x;
}

#if defined(__SSE2__)
// One column's two source pixels, their channels interleaved and widened to 16-bit lanes
// (a.b b.b a.g b.g ...), multiplied by (128 - w, w) and summed in pairs: four 32-bit channels.
__m128i across_one(const uint32_t* source, Tap tap) {
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + tap.index));
    const __m128i mixed = _mm_unpacklo_epi8(pair, _mm_srli_si128(pair, 4));
    const __m128i wide = _mm_unpacklo_epi8(mixed, _mm_setzero_si128());
    const __m128i weights = _mm_set1_epi32((tap.weight << 16) | (WHOLE - tap.weight));
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(wide, weights), _mm_set1_epi32(WHOLE / 2)), 7);
}

int across_sse2(const uint32_t* source, const Tap* columns, uint32_t* out, int x, int end) {
    for (; x + 4 <= end; x += 4) {
        const __m128i low =
            _mm_packs_epi32(across_one(source, columns[x]), across_one(source, columns[x + 1]));
        const __m128i high =
            _mm_packs_epi32(across_one(source, columns[x + 2]), across_one(source, columns[x + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    return x;
}

// Two rows mixed as (top (128 - w) + bottom w) / 128 in 16-bit lanes; out + x is aligned
// to 16 bytes.
int down_sse2(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out, int x, int end) {
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(WHOLE / 2);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(WHOLE - weight));
    const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
    const auto mix = [&](__m128i a, __m128i b) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take));
        return _mm_srli_epi16(_mm_add_epi16(sum, round), 7);
    };
    for (; x + 4 <= end; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        auto* to = reinterpret_cast<__m128i*>(out + x);
        if (weight == 0) {
            _mm_stream_si128(to, a);
            continue;
        }
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i low = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_stream_si128(to, _mm_packus_epi16(low, high));
    }
    return x;
}

void finish_streaming() { _mm_sfence(); }
#else
int across_sse2(const uint32_t*, const Tap*, uint32_t*, int x, int) { return x; }
int down_sse2(const uint32_t*, const uint32_t*, int, uint32_t*, int x, int) { return x; }
void finish_streaming() {}
#endif

#if defined(ASTRAVEX_AVX2)
// Four columns at once. The byte multiply-add takes unsigned bytes times signed ones; the
// weights (up to 128) go unsigned, so the pixels are moved into the signed range by 128
// and the sum moved back by 128 x 128: the same sum, exactly.
__attribute__((target("avx2"))) inline __m256i across_four(const uint32_t* source, const Tap* columns,
                                                           const uint64_t* weights) {
    const auto pair = [&](int k) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + columns[k].index));
    };
    const __m256i pairs =
        _mm256_set_m128i(_mm_unpacklo_epi64(pair(2), pair(3)), _mm_unpacklo_epi64(pair(0), pair(1)));
    // a.b b.b a.g b.g a.r b.r a.a b.a in each column's eight bytes.
    const __m256i interleave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1,
                                                5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i centred =
        _mm256_shuffle_epi8(_mm256_xor_si256(pairs, _mm256_set1_epi8(static_cast<char>(0x80))), interleave);
    const __m256i sum =
        _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)), centred);
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(WHOLE * WHOLE + WHOLE / 2)), 7);
}

// Eight columns from one load of eight source pixels, moved into place by index: the way
// when the canvas is widened, where neighbouring columns share their source pixels.
__attribute__((target("avx2"))) int across_groups_avx2(const uint32_t* source,
                                                       const ScreenScaler::Group* groups, uint32_t* out,
                                                       int x, int end) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80)), next = _mm256_set1_epi32(1);
    const __m256i offset = _mm256_set1_epi16(WHOLE * WHOLE + WHOLE / 2);
    for (x -= x % 8; x + 8 <= end; x += 8) {
        const ScreenScaler::Group& group = groups[x / 8];
        const __m256i run =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + group.base)), bias);
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.offsets));
        const __m256i a = _mm256_permutevar8x32_epi32(run, at);
        const __m256i b = _mm256_permutevar8x32_epi32(run, _mm256_add_epi32(at, next));
        const __m256i low = _mm256_maddubs_epi16(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.low)), _mm256_unpacklo_epi8(a, b));
        const __m256i high = _mm256_maddubs_epi16(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.high)), _mm256_unpackhi_epi8(a, b));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, offset), 7),
                                                _mm256_srli_epi16(_mm256_add_epi16(high, offset), 7)));
    }
    return x;
}

__attribute__((target("avx2"))) int across_avx2(const uint32_t* source, const Tap* columns,
                                                const uint64_t* weights, uint32_t* out, int x, int end) {
    for (; x + 8 <= end; x += 8) {
        const __m256i low = across_four(source, columns + x, weights + x);
        const __m256i high = across_four(source, columns + x + 4, weights + x + 4);
        // The pack interleaves the halves (columns 0 1 4 5 2 3 6 7); the permute puts them back.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
    }
    return x;
}

// Eight pixels of two rows, byte by byte side by side, times (128 - w, w): w is below 128
// here, so both weights fit the signed bytes. out + x is aligned to 32 bytes.
__attribute__((target("avx2"))) int down_avx2(const uint32_t* top, const uint32_t* bottom, int weight,
                                              uint32_t* out, int x, int end) {
    const __m256i weights = _mm256_set1_epi16(static_cast<short>((weight << 8) | (WHOLE - weight)));
    const __m256i round = _mm256_set1_epi16(WHOLE / 2);
    for (; x + 8 <= end; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + x));
        auto* to = reinterpret_cast<__m256i*>(out + x);
        if (weight == 0) {
            _mm256_stream_si256(to, a);
            continue;
        }
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + x));
        const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), weights);
        const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), weights);
        _mm256_stream_si256(to, _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, round), 7),
                                                    _mm256_srli_epi16(_mm256_add_epi16(high, round), 7)));
    }
    return x;
}
#endif

#if defined(ASTRAVEX_AVX2)
bool use_avx2(ScalerLanes lanes) { return lanes == ScalerLanes::Widest && has_avx2(); }
#endif

}  // namespace

ScreenScaler::ScreenScaler(ScalerLanes lanes) : lanes_(lanes) {}

void ScreenScaler::prepare(const Surface& canvas, PixelRows target) {
    if (canvas.width() == source_width_ && canvas.height() == source_height_ && target.width == width_ &&
        target.height == height_)
        return;
    source_width_ = canvas.width();
    source_height_ = canvas.height();
    width_ = target.width;
    height_ = target.height;
    columns_ = taps(source_width_, width_);
    rows_ = taps(source_height_, height_);
    // A row taken whole is the next row taken alone, and only the row blend needs two.
    for (Tap& row : rows_)
        if (row.weight == WHOLE) row = {row.index + 1, 0};
    column_weights_.clear();
    for (const Tap& column : columns_) {
        const auto byte_pair = static_cast<uint64_t>((column.weight << 8) | (WHOLE - column.weight));
        column_weights_.push_back(byte_pair * 0x0001000100010001u);
    }
    for (Filtered& row : filtered_) row.pixels.assign(static_cast<size_t>(width_), 0);
    prepare_groups();
}

void ScreenScaler::prepare_groups() {
    groups_.clear();
    if (source_width_ < 8) return;
    for (int x = 0; x + 8 <= width_; x += 8) {
        Group group;
        group.base = std::min(columns_[static_cast<size_t>(x)].index, source_width_ - 8);
        for (int k = 0; k < 8; ++k) {
            group.offsets[k] = columns_[static_cast<size_t>(x + k)].index - group.base;
            // Both source pixels of every column within the eight loaded, or no groups at all.
            if (group.offsets[k] + 1 > 7) {
                groups_.clear();
                return;
            }
        }
        constexpr int LOW[4] = {0, 1, 4, 5}, HIGH[4] = {2, 3, 6, 7};
        for (int k = 0; k < 4; ++k) {
            group.low[k] = column_weights_[static_cast<size_t>(x + LOW[k])];
            group.high[k] = column_weights_[static_cast<size_t>(x + HIGH[k])];
        }
        groups_.push_back(group);
    }
}

const uint32_t* ScreenScaler::across(const Surface& canvas, int y, int from, int to) {
    // At the canvas's own width the source row is its own filtered row.
    if (source_width_ == width_) return canvas.row(y);
    for (int k = 0; k < 2; ++k)
        if (filtered_[k].source_row == y) {
            last_filled_ = k;
            return filtered_[k].pixels.data();
        }
    // The other row of the pair being blended stays.
    last_filled_ = 1 - last_filled_;
    Filtered& slot = filtered_[last_filled_];
    slot.source_row = y;
    uint32_t* out = slot.pixels.data();
    const uint32_t* source = canvas.row(y);
    int x = from;
    if (source_width_ >= 2) {
#if defined(ASTRAVEX_AVX2)
        if (use_avx2(lanes_) && !groups_.empty()) x = across_groups_avx2(source, groups_.data(), out, x, to);
        if (use_avx2(lanes_)) x = across_avx2(source, columns_.data(), column_weights_.data(), out, x, to);
#endif
        if (lanes_ != ScalerLanes::Portable) x = across_sse2(source, columns_.data(), out, x, to);
    }
    across_portable(source, columns_.data(), out, x, to);
    return out;
}

// The target's rows are written past the cache: nothing here reads them again, and a
// store that skips the cache need not first fetch the line it fills. That needs aligned
// stores, so the row starts one pixel at a time up to a 32-byte boundary.
void ScreenScaler::down(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out,
                        int count) const {
    const auto blend_to = [&](int x, int end) {
        for (; x < end; ++x) out[x] = blend(top[x], bottom[x], static_cast<uint32_t>(weight));
        return x;
    };
    if (lanes_ == ScalerLanes::Portable) {
        blend_to(0, count);
        return;
    }
    const auto misalignment = static_cast<int>((reinterpret_cast<uintptr_t>(out) / sizeof(uint32_t)) % 8);
    int x = blend_to(0, std::min(count, (8 - misalignment) % 8));
#if defined(ASTRAVEX_AVX2)
    if (use_avx2(lanes_)) x = down_avx2(top, bottom, weight, out, x, count);
#endif
    x = down_sse2(top, bottom, weight, out, x, count);
    blend_to(x, count);
}

void ScreenScaler::scale(const Surface& canvas, PixelRows target, int dx, int dy) {
    if (canvas.empty() || target.width <= 0 || target.height <= 0) return;
    prepare(canvas, target);
    for (Filtered& row : filtered_) row.source_row = -1;  // a new canvas
    const int w = target.width, h = target.height;
    // Target columns [left, right) show scaled columns [left - dx, right - dx).
    const int left = std::clamp(dx, 0, w), right = std::clamp(w + dx, 0, w);
    for (int y = 0; y < h; ++y) {
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.stride;
        const int scaled_row = y - dy;
        if (scaled_row < 0 || scaled_row >= h || left >= right) {
            std::fill_n(out, w, BLACK);
            continue;
        }
        const Tap& tap = rows_[static_cast<size_t>(scaled_row)];
        const uint32_t* top = across(canvas, tap.index, left - dx, right - dx);
        const uint32_t* bottom = tap.weight == 0 ? top : across(canvas, tap.index + 1, left - dx, right - dx);
        std::fill(out, out + left, BLACK);
        down(top + (left - dx), bottom + (left - dx), tap.weight, out + left, right - left);
        std::fill(out + right, out + w, BLACK);
    }
    finish_streaming();
}

}  // namespace astravex
