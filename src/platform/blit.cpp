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

void alpha_row(uint32_t* d, const uint32_t* s, int n, uint32_t opacity) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = effective_alpha(s[i], opacity);
        if (a == 0) continue;
        if (a == 255) {
            d[i] = s[i];
            continue;
        }
        const uint32_t r = (s[i] >> 16) & 0xFF, g = (s[i] >> 8) & 0xFF, b = s[i] & 0xFF;
        d[i] = detail::over_pixel(d[i], r * a, g * a, b * a, a, (s[i] & 0xFFFFFFu) | (a << 24));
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

}  // namespace

void blit(Surface& dst, const Surface& src, int x, int y, BlitMode mode) {
    if (dst.empty() || src.empty()) return;
    const int64_t left = std::max<int64_t>(0, -int64_t{x});
    const int64_t top = std::max<int64_t>(0, -int64_t{y});
    const int64_t right = std::min<int64_t>(src.width(), int64_t{dst.width()} - x);
    const int64_t bottom = std::min<int64_t>(src.height(), int64_t{dst.height()} - y);
    if (left >= right || top >= bottom) return;
    const int n = static_cast<int>(right - left);
    const uint32_t opacity = src.opacity();
    if (opacity == 0 && (mode == BlitMode::Alpha || mode == BlitMode::Add)) return;
    for (int64_t sy = top; sy < bottom; ++sy) {
        const uint32_t* s = src.row(static_cast<int>(sy)) + left;
        uint32_t* d = dst.row(static_cast<int>(sy + y)) + left + x;
        switch (mode) {
            case BlitMode::Alpha:
                alpha_row(d, s, n, opacity);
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
    }
}

}  // namespace astravex
