#include "platform/transform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace astravex {
namespace {

// Premultiplied RGBA as reals, so that transparent pixels lend no colour to their
// neighbours when filtered.
using Texel = std::array<float, 4>;

Texel premultiplied(uint32_t p) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    return {static_cast<float>((p >> 16) & 0xFF) * a, static_cast<float>((p >> 8) & 0xFF) * a,
            static_cast<float>(p & 0xFF) * a, static_cast<float>(p >> 24)};
}

uint32_t straight(const Texel& t) {
    if (t[3] < 0.5f) return 0;
    const float unmul = 255.0f / t[3];
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return (channel(t[3]) << 24) | (channel(t[0] * unmul) << 16) | (channel(t[1] * unmul) << 8) |
           channel(t[2] * unmul);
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

// Bilinear read at a real position (pixel centres at .5); transparent outside.
Texel sample(const Surface& src, double x, double y) {
    x -= 0.5;
    y -= 0.5;
    const double fx = std::floor(x), fy = std::floor(y);
    const auto x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const auto wx = static_cast<float>(x - fx), wy = static_cast<float>(y - fy);
    Texel out{};
    const float weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    for (int k = 0; k < 4; ++k) {
        if (weights[k] == 0.0f) continue;
        const Texel t = premultiplied(pack(src.get_at(x0 + (k & 1), y0 + (k >> 1))));
        for (int c = 0; c < 4; ++c) out[c] += t[c] * weights[k];
    }
    return out;
}

// Rounds sines and cosines that are a hair away from 0 or ±1, so quarter turns land
// exactly on pixel centres.
double snapped(double v) {
    constexpr double EPSILON = 1e-12;
    for (double exact : {-1.0, 0.0, 1.0})
        if (std::abs(v - exact) < EPSILON) return exact;
    return v;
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
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * t.weight;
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
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * t.weight;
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
    for (int y = 0; y < out.height(); ++y) {
        uint32_t* d = out.row(y);
        for (int x = 0; x < out.width(); ++x) {
            // Screen y points down, so a counter-clockwise turn is undone by this mapping.
            const double dx = x + 0.5 - out_cx, dy = y + 0.5 - out_cy;
            d[x] = straight(sample(src, w / 2.0 + dx * c - dy * s, h / 2.0 + dx * s + dy * c));
        }
    }
    out.set_opacity(src.opacity());
    return out;
}

}  // namespace astravex
