#include "shell/game.hpp"

namespace astravex {

void Game::draw_stage_completed() { draw_placeholder("STAGE_COMPLETED"); }

void Game::draw_stage_screen() { draw_placeholder("STAGE_SCREEN"); }

}  // namespace astravex
