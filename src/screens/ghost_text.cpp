/*
 * Draws titles as jittered, fading copies under a sharp top text. draw_intro_text_clean centres
 * the title, picks steady or pulsed ink and hands over to draw_ghosted_text. Equal calls differ
 * only by the random jitter.
 */
#include "screens/ghost_text.hpp"

#include <cmath>

#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int GHOST_COPIES = 5;
constexpr int GHOST_FADE_STEP = 50;

// The brightness pulse of the shimmering titles, about 2.4 times a second.
Color pulsed(Color color, double tip) {
    // Stays between 145 and 255, so the pulse only ever dims: a channel of 255 is 200 at tip 0 and
    // 145 at its darkest.
    const int brightness = 200 + static_cast<int>(55 * std::sin(15 * tip));
    return {clamp_channel(color.r * brightness / 255), clamp_channel(color.g * brightness / 255),
            clamp_channel(color.b * brightness / 255)};
}

void blit_centered(Surface& surface, const Surface& shape, Color ink, int opacity, int cx, int cy) {
    blit_inked(surface, shape, cx - shape.width() / 2, cy - shape.height() / 2, ink, opacity);
}
}  // namespace

void draw_ghosted_text(Surface& surface, const Font& font, std::string_view text, Color ghost_color,
                       Color color, int cx, int cy) {
    const Surface& ghost = font.rendered_shape(text, ghost_color.a);
    for (int i = 1; i <= GHOST_COPIES; ++i) {
        const int dx = rand_int(-i, i);
        const int dy = rand_int(-i, i);
        // Opacity falls through 205, 155, 105, 55 and 5; a sixth copy would go below zero.
        blit_centered(surface, ghost, ghost_color, 255 - GHOST_FADE_STEP * i, cx + dx, cy + dy);
    }
    blit_centered(surface, font.rendered_shape(text, color.a), color, 255, cx, cy);
}

void draw_intro_text_clean(Surface& surface, const std::string& text, const Font& font, double tip,
                           Color color, bool no_effects) {
    draw_ghosted_text(surface, font, text, color, no_effects ? color : pulsed(color, tip), REF_WIDTH / 2,
                      REF_HEIGHT / 2);
}

}  // namespace astravex
