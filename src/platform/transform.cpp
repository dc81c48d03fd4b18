#include "platform/transform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace astravex {
namespace {

// Premultiplied RGBA as reals, so that transparent pixels lend no colour to their
// neighbours when filtered. The four channels travel as one vector: each lane is worked
// exactly as a lone float would be, only four at a time.
using Texel = float __attribute__((vector_size(16)));
using Channels = int32_t __attribute__((vector_size(16)));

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
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)); };
    return (channel(rounded[3]) << 24) | (channel(rounded[0]) << 16) | (channel(rounded[1]) << 8) |
           channel(rounded[2]);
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

// The source framed by one clear pixel on every side, so that a bilinear read anywhere
// from one pixel outside the picture needs no bounds checks.
class FramedSource {
public:
    explicit FramedSource(const Surface& src)
        : width_(src.width()), height_(src.height()), stride_(src.width() + 2),
          pixels_(static_cast<size_t>(stride_) * static_cast<size_t>(height_ + 2), 0) {
        for (int y = 0; y < height_; ++y) std::copy_n(src.row(y), width_, &pixels_[index(0, y)]);
    }

    // Bilinear read at a real position (pixel centres at .5); transparent outside.
    Texel sample(double x, double y) const {
        x -= 0.5;
        y -= 0.5;
        const double fx = std::floor(x), fy = std::floor(y);
        Texel out{};
        // All four neighbours outside the picture: nothing to read.
        if (fx < -1.0 || fy < -1.0 || fx >= width_ || fy >= height_) return out;
        const size_t top = index(static_cast<int>(fx), static_cast<int>(fy)), bottom = top + stride_;
        const uint32_t quad[4] = {pixels_[top], pixels_[top + 1], pixels_[bottom], pixels_[bottom + 1]};
        // Four clear neighbours premultiply to zeros, and so would their blend.
        if (((quad[0] | quad[1] | quad[2] | quad[3]) >> 24) == 0) return out;
        const auto wx = static_cast<float>(x - fx), wy = static_cast<float>(y - fy);
        const float weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
        for (int k = 0; k < 4; ++k)
            if (weights[k] != 0.0f) out += premultiplied(quad[k]) * weights[k];
        return out;
    }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y + 1) * stride_ + static_cast<size_t>(x + 1); }

    int width_, height_, stride_;
    std::vector<uint32_t> pixels_;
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
    if (src.empty() || !std::isfinite(degrees)) return Surface();
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = snapped(std::cos(radians)), s = snapped(std::sin(radians));
    const double w = src.width(), h = src.height();
    // The tolerance keeps a box that is whole in exact arithmetic from growing a pixel.
    auto box = [](double v) { return std::max(1, static_cast<int>(std::ceil(v - 1e-6))); };
    Surface out(box(std::abs(w * c) + std::abs(h * s)), box(std::abs(w * s) + std::abs(h * c)));
    if (out.empty()) return out;
    const double out_cx = out.width() / 2.0, out_cy = out.height() / 2.0;
    const FramedSource grid(src);
    for (int y = 0; y < out.height(); ++y) {
        uint32_t* d = out.row(y);
        // Columns whose sample misses the picture stay clear, as the new surface already is.
        const double row_dy = y + 0.5 - out_cy, left_dx = 0.5 - out_cx;
        const auto [first, end] =
            common_reach(reach(w / 2.0 + left_dx * c - row_dy * s, c, w, out.width()),
                         reach(h / 2.0 + left_dx * s + row_dy * c, s, h, out.width()));
        for (int x = first; x < end; ++x) {
            // Screen y points down, so a counter-clockwise turn is undone by this mapping.
            const double dx = x + 0.5 - out_cx, dy = y + 0.5 - out_cy;
            d[x] = straight(grid.sample(w / 2.0 + dx * c - dy * s, h / 2.0 + dx * s + dy * c));
        }
    }
    out.set_opacity(src.opacity());
    return out;
}

}  // namespace astravex
