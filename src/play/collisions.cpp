#include "shell/game.hpp"

namespace astravex {

void Game::check_collisions() {}

}  // namespace astravex
