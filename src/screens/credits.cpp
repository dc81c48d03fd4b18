#include "shell/game.hpp"

namespace astravex {

void Game::draw_credits() { draw_placeholder(ScreenState::Credits); }

}  // namespace astravex
