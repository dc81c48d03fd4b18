#include "shell/game.hpp"

namespace astravex {

void Game::create_explosion(double, double, Color, int) {}

void Game::create_massive_player_explosion() {}

void Game::update_death_explosion() {}

}  // namespace astravex
