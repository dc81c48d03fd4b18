#include "effects/camera_fx.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr double SHAKE_DECAY_PER_SECOND = 8.0;  // amplitude kept per frame: 1 - 8 dt
constexpr int SCANLINE_SPACING = 4;
constexpr int SCANLINE_THICKNESS = 2;
constexpr int SCANLINE_ALPHA = 60;
constexpr int VIGNETTE_RING_WIDTH = 2;
constexpr double VIGNETTE_DARKEST_ALPHA = 200;  // approached towards the centre
constexpr int VIGNETTE_OPACITY = 120;           // the vignette is laid at 120/255 of its alpha
// A darkening factor k keeps k / 65536 of each channel, rounded to an even k as the shade
// wants; 65534 stands for "all of it", which the shade's rounding maps back to the channel itself.
constexpr double HALF_FACTOR_SCALE = 32768.0;
constexpr uint16_t FACTOR_KEEP_ALL = 0xFFFE;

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
            const auto factor = static_cast<uint16_t>(
                std::min<long>(FACTOR_KEEP_ALL, 2 * std::lround(kept * HALF_FACTOR_SCALE)));
            darkening_[static_cast<size_t>(y) * width + x] = factor;
            if (factor < SHADE_KEEPS_ALL_FROM) {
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

Shade AdvancedCameraFX::shade(int passes) const {
    return {darkening_.data(), spans_.data(), width, height, passes};
}

void AdvancedCameraFX::darken(Surface& surface, int passes) const { lay_shade(surface, shade(passes)); }

}  // namespace astravex
