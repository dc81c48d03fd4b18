#include "screens/ghost_text.hpp"

#include "platform/blit.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int GHOST_COPIES = 5;
constexpr int GHOST_FADE_STEP = 50;

void blit_centered(Surface& surface, const Surface& text, int cx, int cy) {
    blit(surface, text, cx - text.width() / 2, cy - text.height() / 2);
}
}  // namespace

void draw_ghosted_text(Surface& surface, const Font& font, std::string_view text, Color ghost_color, Color color,
                       int cx, int cy) {
    Surface ghost = font.render(text, ghost_color);
    for (int i = 1; i <= GHOST_COPIES; ++i) {
        ghost.set_opacity(255 - GHOST_FADE_STEP * i);
        const int dx = rand_int(-i, i);
        const int dy = rand_int(-i, i);
        blit_centered(surface, ghost, cx + dx, cy + dy);
    }
    blit_centered(surface, font.render(text, color), cx, cy);
}

}  // namespace astravex
