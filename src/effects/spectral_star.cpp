#include "effects/spectral_star.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "effects/tunnel.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double NEAREST_DEPTH = 1;
constexpr double START_DEPTH = 256;  // new stars begin no nearer than this
constexpr double MAX_SIZE = 5;       // reached only at the viewer: sizes run 1 to 4
constexpr double BEAT_HUE_SHIFT = 2;
constexpr double MIN_INTENSITY = 150, INTENSITY_SWING = 105;
constexpr int GLOW_MIN_SIZE = 3;
constexpr double GLOW_MIN_BEAT = 0.3;

double unit_wave(double angle) { return 0.5 + 0.5 * std::sin(angle); }

Color spectrum(double hue) {
    const int intensity = static_cast<int>(MIN_INTENSITY + INTENSITY_SWING * unit_wave(hue));
    const auto channel = [&](double shift) { return static_cast<int>(intensity * unit_wave(hue + shift)); };
    return {channel(0), channel(TWO_PI / 3), channel(2 * TWO_PI / 3)};
}

// The glow is a disc of twice the star's size on an image of side four sizes, added onto
// the canvas; the image cuts the disc's last column and row, so it is drawn through one.
void glow(Surface& surface, int cx, int cy, int size, Color color) {
    const int radius = 2 * size;
    Surface image(2 * radius, 2 * radius);
    fill_circle(image, radius, radius, radius, color);
    blit(surface, image, cx - radius, cy - radius, BlitMode::Add);
}

}  // namespace

SpectralStar::SpectralStar() { reset(); }

void SpectralStar::reset() {
    x = rand_real(-REF_WIDTH / 2, REF_WIDTH / 2);
    y = rand_real(-REF_HEIGHT / 2, REF_HEIGHT / 2);
    z = rand_real(START_DEPTH, FAR_DEPTH);
    pz = z;
    hue_offset = rand_real(0, TWO_PI);
}

void SpectralStar::update(double speed, double dt) {
    pz = z;
    z -= speed * dt;
    if (z < NEAREST_DEPTH) {
        reset();
        z = pz = FAR_DEPTH;
    }
}

void SpectralStar::draw(Surface& surface, double time_offset, double beat_factor) const {
    const TunnelPoint s = project_tunnel(x, y, z);
    const TunnelPoint p = project_tunnel(x, y, pz);
    const int size = std::max(1, static_cast<int>((FAR_DEPTH - z) / FAR_DEPTH * MAX_SIZE));
    double hue = std::fmod(time_offset + hue_offset + BEAT_HUE_SHIFT * beat_factor, TWO_PI);
    if (hue < 0) hue += TWO_PI;
    const Color color = spectrum(hue);
    if (s.on_canvas()) {
        // A star that has barely moved would only smear its own dot.
        if (std::abs(s.x - p.x) > 1 || std::abs(s.y - p.y) > 1)
            line(surface, {double(p.x), double(p.y)}, {double(s.x), double(s.y)}, color, size);
        fill_circle(surface, s.x, s.y, size, color);
        if (size >= GLOW_MIN_SIZE && beat_factor > GLOW_MIN_BEAT) glow(surface, s.x, s.y, size, color);
    }
}

}  // namespace astravex
