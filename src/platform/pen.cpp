#include "platform/pen.hpp"

namespace astravex::detail {
uint32_t over_pixel(uint32_t dst, uint32_t r_alpha, uint32_t g_alpha, uint32_t b_alpha, uint32_t alpha,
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

void Pen::blend_run(uint32_t* p, int n) const {
    if (mode_ == Mode::Over) {
        for (int i = 0; i < n; ++i) p[i] = over_pixel(p[i], r_, g_, b_, alpha_, packed_);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t d = p[i];
        const uint32_t r = std::min<uint32_t>(((d >> 16) & 0xFF) + r_, 255);
        const uint32_t g = std::min<uint32_t>(((d >> 8) & 0xFF) + g_, 255);
        const uint32_t b = std::min<uint32_t>((d & 0xFF) + b_, 255);
        p[i] = (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace astravex::detail
