#include "platform/draw.hpp"
#include "shell/game.hpp"

namespace astravex {

void Game::draw_game() {
    fill(screen, BLACK);
    player->draw(screen);
    draw_countdown_timer();
}

void Game::draw_countdown_timer() {}

}  // namespace astravex
