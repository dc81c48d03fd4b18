#include "platform/draw.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {
constexpr Color PLACEHOLDER_BACKGROUND{12, 12, 28};
constexpr Color PLACEHOLDER_TEXT{200, 200, 220};
}  // namespace

// Screens still to be drawn in full show their state's name.
void Game::draw_placeholder(ScreenState screen_state) {
    fill(screen, PLACEHOLDER_BACKGROUND);
    draw_text_centered(screen, *demo_font_small, state_name(screen_state), PLACEHOLDER_TEXT, REF_WIDTH / 2,
                       REF_HEIGHT / 2);
}

}  // namespace astravex
