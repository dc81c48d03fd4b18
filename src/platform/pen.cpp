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
