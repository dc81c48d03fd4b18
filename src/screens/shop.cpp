#include "shell/game.hpp"

namespace astravex {

void Game::draw_upgrade_shop() { draw_placeholder(ScreenState::UpgradeShop); }

}  // namespace astravex
