#include "shell/game.hpp"

namespace astravex {

void Game::draw_upgrade_shop() { draw_placeholder("UPGRADE_SHOP"); }

}  // namespace astravex
