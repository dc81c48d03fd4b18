/*
 * Moves and draws a collectable token. update shifts it left and advances the pulse clock, radius
 * turns that clock into the current size, and draw builds the disc, rim, letter and glow outward
 * from that one radius, so they swell together. Nothing here takes the token out of play or
 * applies its effect.
 */
#include "entities/power_up.hpp"

#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/font.hpp"

namespace astravex {
namespace {

// The table of these is indexed by the kind's numeric value, so a new kind needs its entry at the
// matching place.
struct TokenLook {
    Color disc;
    const char* letter;
    Color letter_color;
};
// By kind, in the order of PowerUpKind. Black on the yellow disc: white would not read.
constexpr std::array<TokenLook, POWER_UP_KINDS.size()> TOKEN_LOOKS{{
    {GREEN, "H", WHITE},
    {YELLOW, "I", BLACK},
    {MAGENTA, "S", WHITE},
    {CYAN, "C", WHITE},
}};

constexpr double PULSE_STEP = 0.1;
// Each update adds 0.1 × 5 = 0.5 radians, so one full breath takes between 12 and 13 updates.
constexpr double PULSE_RATE = 5;
constexpr double PULSE_DEPTH = 0.2;
constexpr int BASE_RADIUS = 15;
constexpr int RIM_WIDTH = 2;
constexpr int LETTER_SIZE = 24;
constexpr std::array<int, 3> GLOW_ALPHAS{80, 55, 30};
constexpr int GLOW_GAP = 3, GLOW_STEP = 2, GLOW_WIDTH = 2;

}  // namespace

PowerUp::PowerUp(int x_, int y_, PowerUpKind power_type_) : x(x_), y(y_), power_type(power_type_) {}

void PowerUp::update() {
    x -= speed;
    pulse_timer += PULSE_STEP;
}

int PowerUp::radius() const {
    // Truncated to whole pixels: at pulse_timer 0.3 the sine is about 0.997 and 17.99 becomes 17.
    return static_cast<int>(BASE_RADIUS * (1 + PULSE_DEPTH * std::sin(pulse_timer * PULSE_RATE)));
}

void PowerUp::draw(Surface& screen) const {
    const TokenLook* look = &TOKEN_LOOKS[static_cast<size_t>(power_type)];
    const int r = radius();
    const int cx = x + width / 2, cy = y + height / 2;
    fill_circle(screen, cx, cy, r, look->disc);
    circle(screen, cx, cy, r, WHITE, RIM_WIDTH);
    draw_text_centered(screen, get_font("", LETTER_SIZE), look->letter, look->letter_color, cx, cy);
    // Translucent rings laid straight over the canvas look the same as separate layers.
    for (size_t i = 0; i < GLOW_ALPHAS.size(); ++i) {
        // For a disc of radius 15 the rings lie at 18, 20 and 22, fading outward.
        const int glow_radius = r + GLOW_GAP + GLOW_STEP * static_cast<int>(i);
        circle(screen, cx, cy, glow_radius, look->disc.with_alpha(GLOW_ALPHAS[i]), GLOW_WIDTH);
    }
}

}  // namespace astravex
