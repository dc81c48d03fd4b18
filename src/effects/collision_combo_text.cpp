/*
 * Shows a combo count that pops up, throbs and shrinks away while it drifts. The look is a pure
 * function of the frame count that update advances, and draw applies it to five copies of one
 * label: four pale ones shifted diagonally, then the coloured one over them.
 */
#include "effects/collision_combo_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/draw.hpp"
#include "platform/font.hpp"

namespace astravex {

namespace {
constexpr double RISE_PER_FRAME = 3;
constexpr double DRIFT_PER_FRAME = 1;
constexpr double GROW_UNTIL = 0.2;
constexpr double PULSE_UNTIL = 0.6;
constexpr double SHRINK_SPAN = 0.4;
constexpr double FULL_SCALE = 2.5;
constexpr double PULSE_DEPTH = 0.3;
constexpr double PULSE_RATE = 20;  // radians per whole life
constexpr double FADE_FROM = 0.7;
constexpr double FADE_SPAN = 0.3;
constexpr Color COMBO_COLOR{255, 100, 0};
constexpr Color HALO_COLOR{255, 255, 255};
constexpr int HALO_SHIFT = 2;
constexpr std::array<std::pair<int, int>, 4> HALO_OFFSETS{{{-HALO_SHIFT, -HALO_SHIFT},
                                                           {HALO_SHIFT, -HALO_SHIFT},
                                                           {-HALO_SHIFT, HALO_SHIFT},
                                                           {HALO_SHIFT, HALO_SHIFT}}};

// Between p = 0.2 and 0.6 the sine runs from 4 to 12 radians, so the scale swings over its full
// range, 1.75 to 3.25; at base size 56 that is 98 to 182.
double combo_scale(double p) {
    if (p < GROW_UNTIL) return FULL_SCALE * p / GROW_UNTIL;
    if (p < PULSE_UNTIL) return FULL_SCALE * (1 + PULSE_DEPTH * std::sin(PULSE_RATE * p));
    return FULL_SCALE * (1 - (p - PULSE_UNTIL) / SHRINK_SPAN);
}

// Fading starts later than shrinking: of 120 frames, the text shrinks from frame 72 but stays
// opaque until frame 84.
int combo_alpha(double p) {
    if (p < FADE_FROM) return 255;
    return static_cast<int>(255 * (1 - (p - FADE_FROM) / FADE_SPAN));
}
}  // namespace

TextLook combo_look(int timer, int max_timer, int font_size_base) {
    const double p = static_cast<double>(timer) / max_timer;
    return {std::max(1, px(font_size_base * combo_scale(p))), combo_alpha(p)};
}

std::string combo_label(int combo_count) { return std::to_string(combo_count) + "X"; }

CollisionComboText::CollisionComboText(double x_, double y_, int combo_count_)
    : x(x_), y(y_), combo_count(combo_count_) {}

void CollisionComboText::update() {
    timer += 1;
    y -= RISE_PER_FRAME;
    x += DRIFT_PER_FRAME;
}

// The timer test must come first, since past the end of life the scale and alpha formulas go
// negative.
bool CollisionComboText::draw(Surface& screen) const {
    if (timer >= max_timer) return false;
    const TextLook look = combo_look(timer, max_timer, font_size_base);
    const Font& font = get_font("Arial", look.font_size, true);
    const std::string label = combo_label(combo_count);
    const int cx = px(x);
    const int cy = px(y);
    // The halo goes down before the word so that the word covers its middle. The copies overlap,
    // hence half the alpha for each.
    for (const auto& [dx, dy] : HALO_OFFSETS)
        draw_text_centered(screen, font, label, HALO_COLOR, cx + dx, cy + dy, look.alpha / 2);
    draw_text_centered(screen, font, label, COMBO_COLOR, cx, cy, look.alpha);
    return true;
}

}  // namespace astravex
