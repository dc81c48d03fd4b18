#include "shell/game.hpp"

namespace astravex {

void Game::draw_stage_completed() { draw_placeholder(ScreenState::StageCompleted); }

void Game::draw_stage_screen() { draw_placeholder(ScreenState::StageScreen); }

}  // namespace astravex
