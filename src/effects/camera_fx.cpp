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
constexpr double VIGNETTE_DARKEST_ALPHA = 200;  // reached only at the very centre
constexpr int VIGNETTE_OPACITY = 120;           // the vignette is laid at 120/255 of its alpha
constexpr int FACTOR_SHIFT = 15;                // darkening factors are fixed point of 2^15
constexpr uint32_t FACTOR_ONE = 1u << FACTOR_SHIFT;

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
    : width(width_), height(height_), scanlines(build_scanlines(width_, height_)),
      vignette(build_vignette(width_, height_)) {
    fold_overlays();
}

void AdvancedCameraFX::fold_overlays() {
    darkening_.assign(static_cast<size_t>(width) * height, FACTOR_ONE);
    spans_.assign(height, {0, 0});
    for (int y = 0; y < height; ++y) {
        const uint32_t* shade = vignette.row(y);
        const uint32_t* lines = scanlines.row(y);
        int first = width, last = -1;
        for (int x = 0; x < width; ++x) {
            const double shade_alpha = (shade[x] >> 24) * VIGNETTE_OPACITY / 255.0;
            const double kept = kept_share(shade_alpha) * kept_share(lines[x] >> 24);
            const auto factor = static_cast<uint16_t>(std::lround(kept * FACTOR_ONE));
            darkening_[static_cast<size_t>(y) * width + x] = factor;
            if (factor != FACTOR_ONE) {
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

std::pair<int, int> AdvancedCameraFX::apply(Surface& surface, double dt) {
    std::pair<int, int> offset{0, 0};
    if (shake_duration > 0) {
        shake_duration -= dt;
        shake_intensity *= 1.0 - SHAKE_DECAY_PER_SECOND * dt;
        const int m = static_cast<int>(shake_intensity);
        if (m > 0) {
            offset.first = rand_int(-m, m);
            offset.second = rand_int(-m, m);
        }
    } else {
        shake_intensity = 0;
    }
    darken(surface);
    return offset;
}

void AdvancedCameraFX::darken(Surface& surface) const {
    const int rows = std::min(height, surface.height());
    const int columns = std::min(width, surface.width());
    constexpr uint32_t HALF = FACTOR_ONE / 2;
    for (int y = 0; y < rows; ++y) {
        uint32_t* row = surface.row(y);
        const uint16_t* factors = darkening_.data() + static_cast<size_t>(y) * width;
        const int end = std::min(spans_[y].second, columns);
        for (int x = spans_[y].first; x < end; ++x) {
            const uint32_t p = row[x];
            const uint32_t k = factors[x];
            const uint32_t r = (((p >> 16) & 0xFF) * k + HALF) >> FACTOR_SHIFT;
            const uint32_t g = (((p >> 8) & 0xFF) * k + HALF) >> FACTOR_SHIFT;
            const uint32_t b = ((p & 0xFF) * k + HALF) >> FACTOR_SHIFT;
            row[x] = (p & 0xFF000000) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace astravex
