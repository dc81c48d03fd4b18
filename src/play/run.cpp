#include "play/run.hpp"

#include <exception>

#include "core/constants.hpp"
#include "platform/log.hpp"

namespace astravex {

namespace {

constexpr int CONTINUE_INVULNERABLE_FRAMES = 120;

}  // namespace

void Run::place_resting_ship() {
    ctx_.player = std::make_unique<Player>(SHIP_REST_X, SHIP_REST_Y, ctx_.sound);
}

// A new game from the title: a new ship, a new run and the cheats off. What carries over is
// named here and nowhere else: the stage the last run reached and what it bought (only a
// game over's restart goes back to stage 1 with nothing), the enemies' numbering (the
// missiles still in flight chase by id) and the timer cheat's next step. The score, the
// continues and the ramming record start anew.
void Run::start_new_run() {
    ctx_.player = std::make_unique<Player>(RUN_START_X, RUN_START_Y, ctx_.sound);
    ctx_.player->visible = true;
    stage_.reset_for_new_run();

    RunState run;
    run.current_stage = state_.current_stage;
    run.bought = state_.bought;
    run.last_enemy_id = state_.last_enemy_id;
    state_ = run;

    Cheats cheats;
    cheats.cheat_0_mode = cheats_.cheat_0_mode;
    cheats_ = cheats;
}

// Shown for two seconds or left by a key, the stage screen hands over to play.
void Run::start_next_stage() { stage_.reset_game_for_new_stage(); }

void Run::restart_complete_game() {
    say("GAME OVER: Restarting complete game...");
    // A new run: first stage, nothing bought, every continue back.
    state_ = RunState{};
    stage_.reset_for_restart();

    place_resting_ship();
    ctx_.player->visible = true;

    ctx_.music.stop_music();
    ctx_.music.play_music(MusicCue::Title, FIRST_STAGE);
    say("GAME OVER: Stage 1 music loaded and started");
    say("GAME OVER: Complete restart finished, back to intro");
}

ScreenState Run::offer_continue() const {
    return state_.continues_remaining > 0 ? ScreenState::ContinueScreen : ScreenState::GameOver;
}

void Run::use_continue(bool by_gamepad) {
    RunState& run = state_;
    run.continues_remaining -= 1;
    run.using_continue = true;
    ctx_.ship().revive(SHIP_REST_X, SHIP_REST_Y, CONTINUE_INVULNERABLE_FRAMES);
    stage_.resume_after_continue();
    say(by_gamepad ? "Continue used with gamepad! Going to shop first. "
                   : "Continue used! Going to shop first. ",
        run.continues_remaining, " continues remaining.");
}

ScreenState Run::advance_stage(bool by_gamepad) {
    RunState& run = state_;
    ScreenState next = ScreenState::UpgradeShop;
    try {
        say(by_gamepad ? "STAGE_COMPLETED: Gamepad button pressed, processing stage completion..."
                       : "STAGE_COMPLETED: Key pressed, processing stage completion...");
        if (run.current_stage == FINAL_STAGE) {
            say("Stage 6 completed! Going directly to CREDITS");
            next = ScreenState::Credits;
            say("Final music should already be playing from STAGE_COMPLETED");
        } else {
            if (!by_gamepad) say("🐛 DEBUG: Checking stage progression. Current stage: ", run.current_stage);
            if (run.current_stage == FINAL_STAGE - 1) {
                next = apply_stage5_rule();
            } else if (by_gamepad) {
                say("Stage ", run.current_stage, " completed! Advancing to next stage...");
                run.current_stage += 1;
                say("Advanced to stage: ", run.current_stage);
            } else {
                say("Advancing from stage ", run.current_stage, " to ", run.current_stage + 1);
                run.current_stage += 1;
            }
        }
        say("Successfully advanced to stage ", run.current_stage);
    } catch (const std::exception& e) {
        say("Error advancing stage: ", e.what());
        next = ScreenState::UpgradeShop;
    }
    return next;
}

// The last stage is played only when it was bought in the shop; otherwise stage 5 ends the run.
ScreenState Run::apply_stage5_rule() {
    RunState& run = state_;
    if (run.bought.stage6) {
        say("Advancing from stage ", run.current_stage, " to Stage 6 (unlocked)");
        run.current_stage = FINAL_STAGE;
        return ScreenState::UpgradeShop;
    }
    say("🚫 STAGE 6 NOT UNLOCKED - ENDING GAME! 🚫");
    say("Current stage: ", run.current_stage);
    say("Stage 6 unlocked: ", run.bought.stage6);
    say("Going to CREDITS state...");
    ctx_.music.play_music(MusicCue::Credits, run.current_stage);
    say("CREDITS state activated!");
    return ScreenState::Credits;
}

ScreenState Run::leave_shop(bool by_key) {
    RunState& run = state_;
    const bool back_to_play = run.using_continue;
    if (back_to_play) run.using_continue = false;
    ctx_.music.play_music(MusicCue::Stage, run.current_stage);
    if (back_to_play)
        say(by_key ? "Returning to game after continue and shop visit (ESC/ENTER)"
                   : "Returning to game after continue and shop visit");
    if (!back_to_play) return ScreenState::StageScreen;
    return stage_.win_missed() ? ScreenState::StageCompleted : ScreenState::Playing;
}

}  // namespace astravex
