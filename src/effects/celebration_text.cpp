/*
 * Floats a word that swells, holds, then shrinks and fades as it climbs. Each update counts a
 * frame and lifts the text; draw works out size and opacity afresh from that count, so neither is
 * stored between frames.
 */
#include "effects/celebration_text.hpp"

#include <algorithm>
#include <utility>

#include "platform/draw.hpp"
#include "platform/font.hpp"

namespace astravex {

namespace {
constexpr double RISE_PER_FRAME = 2;
constexpr double GROW_UNTIL = 0.3;   // share of the life spent growing
constexpr double SHRINK_FROM = 0.7;  // share of the life after which it shrinks
constexpr double SHRINK_SPAN = 0.3;  // written out: 1 - 0.7 is a different double, a level off
constexpr double FULL_SCALE = 2.0;
constexpr double FADE_FROM = 0.8;
constexpr double FADE_SPAN = 0.2;
constexpr Color TEXT_COLOR{255, 255, 0};

// p is the share of life gone: of 60 frames, frame 9 gives scale 1, frames 18 to 42 hold 2 and
// frame 51 is back at 1.
double celebration_scale(double p) {
    if (p < GROW_UNTIL) return FULL_SCALE * p / GROW_UNTIL;
    if (p < SHRINK_FROM) return FULL_SCALE;
    return FULL_SCALE * (1 - (p - SHRINK_FROM) / SHRINK_SPAN);
}

int celebration_alpha(double p) {
    if (p < FADE_FROM) return 255;
    return static_cast<int>(255 * (1 - (p - FADE_FROM) / FADE_SPAN));
}
}  // namespace

// max_timer divides, so it must not be zero. The floor of 1 covers frame 0, where the scale is 0.
TextLook celebration_look(int timer, int max_timer, int font_size_base) {
    const double p = static_cast<double>(timer) / max_timer;
    return {std::max(1, px(font_size_base * celebration_scale(p))), celebration_alpha(p)};
}

CelebrationText::CelebrationText(double x_, double y_, std::string text_)
    : x(x_), y(y_), text(std::move(text_)) {}

void CelebrationText::update() {
    timer += 1;
    y -= RISE_PER_FRAME;
}

bool CelebrationText::draw(Surface& screen) const {
    if (finished()) return false;
    const TextLook look = celebration_look(timer, max_timer, font_size_base);
    draw_text_centered(screen, get_font("Verdana", look.font_size, true), text, TEXT_COLOR, px(x), px(y),
                       look.alpha);
    return true;
}

}  // namespace astravex
