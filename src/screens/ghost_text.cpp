#include "screens/ghost_text.hpp"

#include "platform/blit.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int GHOST_COPIES = 5;
constexpr int GHOST_FADE_STEP = 50;

void blit_centered(Surface& surface, const Surface& shape, Color ink, int opacity, int cx, int cy) {
    blit_inked(surface, shape, cx - shape.width() / 2, cy - shape.height() / 2, ink, opacity);
}
}  // namespace

void draw_ghosted_text(Surface& surface, const Font& font, std::string_view text, Color ghost_color, Color color,
                       int cx, int cy) {
    const Surface& ghost = font.rendered_shape(text, ghost_color.a);
    for (int i = 1; i <= GHOST_COPIES; ++i) {
        const int dx = rand_int(-i, i);
        const int dy = rand_int(-i, i);
        blit_centered(surface, ghost, ghost_color, 255 - GHOST_FADE_STEP * i, cx + dx, cy + dy);
    }
    blit_centered(surface, font.rendered_shape(text, color.a), color, 255, cx, cy);
}

}  // namespace astravex
