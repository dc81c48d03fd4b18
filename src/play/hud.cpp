#include <algorithm>

#include "platform/draw.hpp"
#include "shell/game.hpp"

namespace astravex {

void Game::draw_game() {
    fill(screen, BLACK);
    player->draw(screen);
    std::erase_if(field.celebration_texts,
                  [this](const CelebrationText& text) { return !text.draw(screen); });
    draw_countdown_timer();
}

void Game::draw_countdown_timer() {}

}  // namespace astravex
