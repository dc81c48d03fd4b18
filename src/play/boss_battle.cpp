#include <exception>
#include <typeinfo>

#include "platform/log.hpp"
#include "shell/game.hpp"

namespace astravex {

void Game::start_boss_battle() {}

void Game::update_boss_battle() {}

void Game::defeat_boss() {}

// Two seconds after the boss fell the stage is won, whatever screen the player is on by then.
void Game::handle_stage_completed_event() {
    try {
        say("=== USEREVENT + 6 TRIGGERED - STAGE ", run_state.current_stage, " ===");
        say("Current game state: ", state_name(state));
        say("Boss battle active: ", battle.boss_battle_active);
        say("Boss exists: ", battle.boss != nullptr);
        state = ScreenState::StageCompleted;
        run_state.stage_completed_start_time = now_seconds();
        timers.stop(STAGE_COMPLETED_EVENT);
        battle.boss_battle_active = false;
        battle.boss.reset();
        say("Successfully transitioned to STAGE_COMPLETED for stage ", run_state.current_stage);
    } catch (const std::exception& e) {
        say("CRITICAL ERROR in USEREVENT + 6 handler: ", e.what());
        say("Error type: ", typeid(e).name());
        state = ScreenState::StageCompleted;
        run_state.stage_completed_start_time = now_seconds();
    }
}

}  // namespace astravex
