#include <algorithm>

#include "shell/game.hpp"

namespace astravex {

void Game::draw_continue_screen() {
    const double time_left =
        std::max(0.0, run_state.continue_timer - (now_seconds() - run_state.continue_start_time));
    draw_placeholder(ScreenState::ContinueScreen);
    // The offer runs out on its own; the picture just drawn stays for this frame.
    if (time_left <= 0) {
        state = ScreenState::GameOver;
        run_state.continue_start_time = 0;
    }
}

void Game::draw_game_over() { draw_placeholder(ScreenState::GameOver); }

}  // namespace astravex
