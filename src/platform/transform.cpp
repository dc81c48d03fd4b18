#include "platform/transform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace astravex {
namespace {

// Premultiplied RGBA as reals, so that transparent pixels lend no colour to their
// neighbours when filtered. The four channels travel as one vector: each lane is worked
// exactly as a lone float would be, only four at a time.
using Texel = float __attribute__((vector_size(16)));
using Channels = int32_t __attribute__((vector_size(16)));
// A position in the source (x, y) and its whole cell, the two axes worked side by side
// with the very operations each would take alone.
using Point = double __attribute__((vector_size(16)));
using Cell = int32_t __attribute__((vector_size(8)));

// Each alpha level as a share of full, worked out once rather than divided per pixel.
const std::array<float, 256> ALPHA_SHARES = [] {
    std::array<float, 256> shares{};
    for (size_t a = 0; a < shares.size(); ++a) shares[a] = static_cast<float>(a) / 255.0f;
    return shares;
}();

Texel premultiplied(uint32_t p) {
    const float a = ALPHA_SHARES[p >> 24];
    const Channels channels{static_cast<int32_t>((p >> 16) & 0xFF), static_cast<int32_t>((p >> 8) & 0xFF),
                            static_cast<int32_t>(p & 0xFF), static_cast<int32_t>(p >> 24)};
    return __builtin_convertvector(channels, Texel) * Texel{a, a, a, 1.0f};
}

uint32_t straight(const Texel& t) {
    if (t[3] < 0.5f) return 0;
    const float unmul = 255.0f / t[3];
    const Texel rounded = t * Texel{unmul, unmul, unmul, 1.0f} + 0.5f;
    // Clamped and truncated all four lanes at once; the same as one channel at a time.
    const Texel low = rounded < Texel{} ? Texel{} : rounded;
    const Texel full{255.0f, 255.0f, 255.0f, 255.0f};
    const Channels c = __builtin_convertvector(low > full ? full : low, Channels);
    return (static_cast<uint32_t>(c[3]) << 24) | (static_cast<uint32_t>(c[0]) << 16) |
           (static_cast<uint32_t>(c[1]) << 8) | static_cast<uint32_t>(c[2]);
}

struct Tap {
    int index;
    float weight;
};

// For each output coordinate, the source pixels it reads and their weights: the
// covered area when shrinking (no source pixel is skipped), linear between the two
// nearest centres when enlarging.
std::vector<std::vector<Tap>> taps(int src_size, int dst_size) {
    std::vector<std::vector<Tap>> result(static_cast<size_t>(dst_size));
    const double ratio = static_cast<double>(src_size) / dst_size;
    for (int i = 0; i < dst_size; ++i) {
        auto& t = result[static_cast<size_t>(i)];
        if (ratio >= 1.0) {
            const double from = i * ratio, to = (i + 1) * ratio;
            for (int s = static_cast<int>(from); s < src_size && s < to; ++s) {
                const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
                if (covered > 0.0) t.push_back({s, static_cast<float>(covered / ratio)});
            }
        } else {
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, src_size - 1.0);
            const int s = static_cast<int>(centre);
            const auto frac = static_cast<float>(centre - s);
            t.push_back({s, 1.0f - frac});
            if (s + 1 < src_size) t.push_back({s + 1, frac});
        }
    }
    return result;
}

// A picture enlarged or shrunk by nearest neighbour (as `scale` does) without being
// built: each pixel of the scaled picture is looked up through a column and a row of the
// source. The source is framed by one clear pixel on every side, so that a bilinear read
// anywhere from one pixel outside the picture needs no bounds checks, and each of its
// pixels is premultiplied once here rather than once for every read that touches it.
class FramedSource {
public:
    FramedSource(const Surface& src, int width, int height)
        : width_(width),
          height_(height),
          stride_(src.width() + 2),
          pixels_(static_cast<size_t>(stride_) * static_cast<size_t>(src.height() + 2), 0) {
        for (int y = 0; y < src.height(); ++y)
            std::copy_n(src.row(y), src.width(), &pixels_[static_cast<size_t>(y + 1) * stride_ + 1]);
        texels_.reserve(pixels_.size());
        std::transform(pixels_.begin(), pixels_.end(), std::back_inserter(texels_), premultiplied);
        // Scaled column i reads framed column columns_[i + 1]; the ends are the frame.
        columns_.push_back(0);
        for (int x = 0; x < width; ++x)
            columns_.push_back(static_cast<size_t>(int64_t{x} * src.width() / width) + 1);
        columns_.push_back(static_cast<size_t>(src.width()) + 1);
        rows_.push_back(0);
        for (int y = 0; y < height; ++y)
            rows_.push_back((static_cast<size_t>(int64_t{y} * src.height() / height) + 1) * stride_);
        rows_.push_back((static_cast<size_t>(src.height()) + 1) * stride_);
    }

    // Bilinear read at a real position (pixel centres at .5), as a straight pixel;
    // transparent outside. The caller reads only within a few pixels of the picture, so
    // both coordinates fit a 32-bit cell.
    uint32_t pixel(Point at) const {
        at -= 0.5;
        // The floor of both: truncated, then one lower where truncating went up.
        const Point truncated = __builtin_convertvector(__builtin_convertvector(at, Cell), Point);
        const Point floored = truncated > at ? truncated - 1.0 : truncated;
        const Cell cell = __builtin_convertvector(floored, Cell);
        // All four neighbours outside the picture: nothing to read.
        if (cell[0] < -1 || cell[1] < -1 || cell[0] >= width_ || cell[1] >= height_) return 0;
        const auto column = static_cast<size_t>(cell[0] + 1), row = static_cast<size_t>(cell[1] + 1);
        const size_t left = columns_[column], right = columns_[column + 1];
        const size_t top = rows_[row], bottom = rows_[row + 1];
        const uint32_t quad[4] = {pixels_[top + left], pixels_[top + right], pixels_[bottom + left],
                                  pixels_[bottom + right]};
        // Four clear neighbours premultiply to zeros, and so would their blend.
        if (((quad[0] | quad[1] | quad[2] | quad[3]) >> 24) == 0) return 0;
        // Four equal neighbours, common inside an enlarged sprite, blend back to that very
        // pixel: the weights sum to one within a few float steps, and rounding to whole
        // levels would need half a level to move.
        if (quad[0] == quad[1] && quad[0] == quad[2] && quad[0] == quad[3]) return quad[0];
        const Point share = at - floored;
        const auto wx = static_cast<float>(share[0]), wy = static_cast<float>(share[1]);
        // Every term is a non-negative product, so a neighbour of weight zero adds
        // exactly nothing and needs no test.
        return straight(texels_[top + left] * ((1 - wx) * (1 - wy)) + texels_[top + right] * (wx * (1 - wy)) +
                        texels_[bottom + left] * ((1 - wx) * wy) + texels_[bottom + right] * (wx * wy));
    }

private:
    int width_, height_, stride_;
    std::vector<uint32_t> pixels_;
    std::vector<Texel> texels_;
    std::vector<size_t> columns_, rows_;
};

// Rounds sines and cosines that are a hair away from 0 or ±1, so quarter turns land
// exactly on pixel centres.
double snapped(double v) {
    constexpr double EPSILON = 1e-12;
    for (double exact : {-1.0, 0.0, 1.0})
        if (std::abs(v - exact) < EPSILON) return exact;
    return v;
}

// The columns [first, end) of an output row, out of `columns`, whose sample coordinate
// start + x * step can fall within a pixel of a picture `size` pixels across: a bilinear
// read there may touch it, and everywhere else reads nothing. Two columns of slack on
// each side absorb the rounding of this estimate; the read itself still decides.
std::pair<int, int> reach(double start, double step, double size, int columns) {
    constexpr double LOW = -0.5;  // sample positions where the read may touch the picture
    constexpr int SLACK = 2;
    const double high = size + 0.5;
    if (step == 0.0) return start >= LOW && start < high ? std::pair{0, columns} : std::pair{0, 0};
    double from = (LOW - start) / step, to = (high - start) / step;
    if (from > to) std::swap(from, to);
    const double first = std::max(0.0, std::floor(from) - SLACK);
    const double end = std::min<double>(columns, std::ceil(to) + 1 + SLACK);
    return first < end ? std::pair{static_cast<int>(first), static_cast<int>(end)} : std::pair{0, 0};
}

std::pair<int, int> common_reach(std::pair<int, int> a, std::pair<int, int> b) {
    return {std::max(a.first, b.first), std::max(std::max(a.first, b.first), std::min(a.second, b.second))};
}

}  // namespace

Surface scale(const Surface& src, int width, int height) {
    if (src.empty()) return Surface();
    Surface out(width, height);
    if (out.empty()) return out;
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * src.width() / width);
    for (int y = 0; y < height; ++y) {
        const uint32_t* s = src.row(static_cast<int>(int64_t{y} * src.height() / height));
        uint32_t* d = out.row(y);
        for (int x = 0; x < width; ++x) d[x] = s[columns[static_cast<size_t>(x)]];
    }
    out.set_opacity(src.opacity());
    return out;
}

Surface smooth_scale(const Surface& src, int width, int height) {
    if (src.empty()) return Surface();
    Surface out(width, height);
    if (out.empty()) return out;
    const auto across = taps(src.width(), width), down = taps(src.height(), height);
    // Rows first into a buffer of the new width, then columns from it.
    std::vector<Texel> wide(static_cast<size_t>(width) * static_cast<size_t>(src.height()));
    for (int y = 0; y < src.height(); ++y) {
        const uint32_t* s = src.row(y);
        for (int x = 0; x < width; ++x) {
            Texel sum{};
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                const Texel p = premultiplied(s[t.index]);
                sum += p * t.weight;
            }
            wide[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* d = out.row(y);
        for (int x = 0; x < width; ++x) {
            Texel sum{};
            for (const Tap& t : down[static_cast<size_t>(y)]) {
                const Texel& p =
                    wide[static_cast<size_t>(t.index) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                sum += p * t.weight;
            }
            d[x] = straight(sum);
        }
    }
    out.set_opacity(src.opacity());
    return out;
}

Surface rotate(const Surface& src, double degrees) {
    return rotate_scaled(src, src.width(), src.height(), degrees);
}

Surface rotate_scaled(const Surface& src, int width, int height, double degrees) {
    if (src.empty() || width <= 0 || height <= 0 || !std::isfinite(degrees)) return Surface();
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = snapped(std::cos(radians)), s = snapped(std::sin(radians));
    const double w = width, h = height;
    // The tolerance keeps a box that is whole in exact arithmetic from growing a pixel.
    auto box = [](double v) { return std::max(1, static_cast<int>(std::ceil(v - 1e-6))); };
    Surface out(box(std::abs(w * c) + std::abs(h * s)), box(std::abs(w * s) + std::abs(h * c)));
    if (out.empty()) return out;
    const double out_cx = out.width() / 2.0, out_cy = out.height() / 2.0;
    const FramedSource grid(src, width, height);
    const Point centre{w / 2.0, h / 2.0}, turn{c, s};
    for (int y = 0; y < out.height(); ++y) {
        uint32_t* d = out.row(y);
        // Columns whose sample misses the picture stay clear, as the new surface already is.
        const double dy = y + 0.5 - out_cy, left_dx = 0.5 - out_cx;
        const auto [first, end] = common_reach(reach(w / 2.0 + left_dx * c - dy * s, c, w, out.width()),
                                               reach(h / 2.0 + left_dx * s + dy * c, s, h, out.width()));
        // Screen y points down, so a counter-clockwise turn is undone by this mapping:
        // source x = w/2 + dx c - dy s, source y = h/2 + dx s + dy c.
        const Point row_shift{-(dy * s), dy * c};
        for (int x = first; x < end; ++x) {
            const double dx = x + 0.5 - out_cx;
            d[x] = grid.pixel(centre + dx * turn + row_shift);
        }
    }
    out.set_opacity(src.opacity());
    return out;
}

}  // namespace astravex
