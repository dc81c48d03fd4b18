#include "effects/star.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr double MIN_SPEED = 0.5, MAX_SPEED = 3.0;
constexpr int MIN_SIZE = 1, MAX_SIZE = 3;
constexpr int MIN_INTENSITY = 100, MAX_INTENSITY = 255;
constexpr double WRAP_MARGIN = 5;       // a star leaves this far beyond an edge before it wraps
constexpr double DIM_CHANNEL = 0.3;     // the share of the brightness the tint's other channels keep
constexpr double MIN_BRIGHTNESS = 0.3;  // a star never fades below this share of its intensity
constexpr double SIZE_SWELL = 0.3;

// Which channels of a tint carry the full brightness; the others keep DIM_CHANNEL of it.
struct Tint {
    std::string_view name;
    bool r, g, b;
};
constexpr std::array<Tint, 6> TINTS{{{"white", true, true, true},
                                     {"red", true, false, false},
                                     {"blue", false, false, true},
                                     {"yellow", true, true, false},
                                     {"cyan", false, true, true},
                                     {"magenta", true, false, true}}};

const Tint& tint_named(std::string_view name) {
    const auto it = std::find_if(TINTS.begin(), TINTS.end(), [&](const Tint& t) { return t.name == name; });
    return it != TINTS.end() ? *it : TINTS.front();
}

Color tinted(const Tint& tint, int v) {
    const int dim = static_cast<int>(DIM_CHANNEL * v);
    return {tint.r ? v : dim, tint.g ? v : dim, tint.b ? v : dim};
}

}  // namespace

Star::Star(bool side_scrolling_)
    : x(rand_int(0, REF_WIDTH)),
      y(rand_int(0, REF_HEIGHT)),
      speed(rand_real(MIN_SPEED, MAX_SPEED)),
      size(rand_int(MIN_SIZE, MAX_SIZE)),
      color_intensity(rand_int(MIN_INTENSITY, MAX_INTENSITY)),
      base_color(choice(std::span<const Tint>(TINTS)).name),
      pulse_offset(rand_real(0, 2 * std::numbers::pi)),
      side_scrolling(side_scrolling_) {}

void Star::update() {
    if (side_scrolling) {
        x -= speed;
        if (x < -WRAP_MARGIN) {
            x = REF_WIDTH + WRAP_MARGIN;
            y = rand_int(0, REF_HEIGHT);
        }
    } else {
        y += speed;
        if (y > REF_HEIGHT) {
            y = -WRAP_MARGIN;
            x = rand_int(0, REF_WIDTH);
        }
    }
}

void Star::draw(Surface& screen, double beat_pulse) const {
    const double beat_angle = 2 * std::numbers::pi * beat_pulse;
    const double brightness =
        MIN_BRIGHTNESS + (1 - MIN_BRIGHTNESS) * (0.5 + 0.5 * std::sin(beat_angle + pulse_offset));
    const int v = static_cast<int>(color_intensity * brightness);
    // The size swells twice per beat, the brightness once.
    const int radius =
        std::max(1, static_cast<int>(size * (1 + SIZE_SWELL * std::sin(2 * beat_angle + pulse_offset))));
    fill_circle(screen, static_cast<int>(x), static_cast<int>(y), radius, tinted(tint_named(base_color), v));
}

}  // namespace astravex
