/*
 * Carries the game from one phase to the next: new run, next stage, restart, continue, shop and
 * credits. advance_stage raises current_stage and opens the shop, or goes to the credits;
 * leave_shop then shows the stage screen, and start_next_stage begins play. A continue passes
 * through the shop too, but using_continue makes leave_shop return straight to play. Since the
 * stage number is raised before the shop opens, the music loaded on leaving belongs to the stage
 * about to be played.
 */
#include <exception>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "platform/log.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

// Where the ship waits between runs and after a continue.
constexpr int RESTART_X = REF_WIDTH / 2 - 25;
constexpr int RESTART_Y = REF_HEIGHT - 80;

constexpr int CONTINUE_INVULNERABLE_FRAMES = 120;
// Several messages below spell out stage 6, so they do not follow a change of this number.
constexpr int FINAL_STAGE = 6;
constexpr double MUSIC_VOLUME = 0.4;
constexpr int LOUD_MUSIC_STAGE = 5;
constexpr double LOUD_STAGE_VOLUME = 0.39;
constexpr double STAGE_VOLUME = 0.3;

}  // namespace

// Of run_state_ this sets only the continue fields itself, while restart_complete_game replaces
// the whole struct. The new Player destroys the old one, so no reference to the ship may be kept
// across this call.
void Game::reset_game() {
    player_ = std::make_unique<Player>(RUN_START_X, RUN_START_Y, sound_manager_);
    player_->visible = true;
    stage_.reset_for_new_run();
    run_state_.continues_remaining = run_state_.max_continues;
    run_state_.using_continue = false;
    run_state_.continue_start_time = 0;
    // The timer cheat goes on from where it stood.
    cheats_.cheat_mode_active = false;
    // Presses made before the run must not count towards a chain in it.
    cheats_.cheat_key_press_count = 0;
    cheats_.cheat_key_last_press_time = 0;
}

// Shown for two seconds or left by a key, the stage screen hands over to play.
void Game::start_next_stage() {
    state_ = ScreenState::Playing;
    stage_.reset_game_for_new_stage();
}

void Game::restart_complete_game() {
    say("GAME OVER: Restarting complete game...");
    // A new run: first stage, nothing bought, every continue back.
    run_state_ = RunState{};
    stage_.reset_for_restart();

    player_ = std::make_unique<Player>(RESTART_X, RESTART_Y, sound_manager_);
    player_->visible = true;

    state_ = ScreenState::Intro;
    screens_.intro.restart();

    // By now the run, the ship and the intro are already reset, so a failed load costs only the
    // music: it is reported and the restart goes on.
    try {
        sound_manager_.stop_music();
        sound_manager_.load_background_music(1);
        sound_manager_.start_background_music_file(MUSIC_VOLUME);
        say("GAME OVER: Stage 1 music loaded and started");
    } catch (const std::exception& e) {
        say("GAME OVER ERROR: Could not load stage 1 music: ", e.what());
        sound_manager_.start_background_music_file(MUSIC_VOLUME);
    }
    say("GAME OVER: Complete restart finished, back to intro");
}

// Does not check that a continue is left; the caller must, or the count goes below zero.
void Game::use_continue(bool by_gamepad) {
    run_state_.continues_remaining -= 1;
    // Tells leave_shop to return to the interrupted stage; leave_shop clears it again.
    run_state_.using_continue = true;
    // The same ship goes on instead of a new one, so its raised max_health survives the continue
    // and the refill goes up to it.
    Player& ship = *player_;
    ship.health = ship.max_health;
    ship.x = RESTART_X;
    ship.y = RESTART_Y;
    ship.visible = true;
    ship.invulnerable = true;
    ship.invulnerable_timer = CONTINUE_INVULNERABLE_FRAMES;
    state_ = ScreenState::UpgradeShop;
    stage_.resume_after_continue();
    say(by_gamepad ? "Continue used with gamepad! Going to shop first. "
                   : "Continue used! Going to shop first. ",
        run_state_.continues_remaining, " continues remaining.");
}

// Leaves the music alone: apply_stage5_rule starts the final track after this call, and the stage
// 6 path keeps what is playing.
void Game::enter_credits() {
    state_ = ScreenState::Credits;
    screens_.credits.restart_roll();
}

// by_gamepad changes only the messages, not where the game goes. Completing stage 3 makes it 4 and
// opens the shop, stage 5 is left to apply_stage5_rule, and stage 6 leads to the credits with the
// number unchanged.
void Game::advance_stage(bool by_gamepad) {
    try {
        say(by_gamepad ? "STAGE_COMPLETED: Gamepad button pressed, processing stage completion..."
                       : "STAGE_COMPLETED: Key pressed, processing stage completion...");
        if (run_state_.current_stage == FINAL_STAGE) {
            say("Stage 6 completed! Going directly to CREDITS");
            enter_credits();
            say("Final music should already be playing from STAGE_COMPLETED");
        } else {
            if (!by_gamepad)
                say("🐛 DEBUG: Checking stage progression. Current stage: ", run_state_.current_stage);
            // Must come before the ordinary step, which would raise 5 to 6 without asking whether
            // stage 6 is unlocked.
            if (run_state_.current_stage == FINAL_STAGE - 1) {
                apply_stage5_rule();
            } else if (by_gamepad) {
                say("Stage ", run_state_.current_stage, " completed! Advancing to next stage...");
                run_state_.current_stage += 1;
                say("Advanced to stage: ", run_state_.current_stage);
                state_ = ScreenState::UpgradeShop;
            } else {
                say("Advancing from stage ", run_state_.current_stage, " to ", run_state_.current_stage + 1);
                run_state_.current_stage += 1;
                state_ = ScreenState::UpgradeShop;
            }
        }
        // The next stage-completed screen starts its music again.
        run_state_.shop_music_loaded = false;
        say("Successfully advanced to stage ", run_state_.current_stage);
    } catch (const std::exception& e) {
        say("Error advancing stage: ", e.what());
        // An exception still leads on to the shop, so the player is not held on the completed
        // screen; current_stage keeps the value it had reached.
        state_ = ScreenState::UpgradeShop;
    }
}

// With stage 6 unlocked the run goes on through the shop; otherwise it ends in the credits, with
// current_stage still 5.
void Game::apply_stage5_rule() {
    if (run_state_.stage6_unlocked) {
        say("Advancing from stage ", run_state_.current_stage, " to Stage 6 (unlocked)");
        run_state_.current_stage = FINAL_STAGE;
        state_ = ScreenState::UpgradeShop;
        return;
    }
    say("🚫 STAGE 6 NOT UNLOCKED - ENDING GAME! 🚫");
    say("Current stage: ", run_state_.current_stage);
    say("Stage 6 unlocked: ", run_state_.stage6_unlocked);
    say("Going to CREDITS state...");
    enter_credits();
    sound_manager_.load_background_music_file(resource_path("assets/audio/final.mp3"));
    sound_manager_.start_background_music_file(MUSIC_VOLUME);
    say("CREDITS state activated!");
}

void Game::leave_shop(bool by_key) {
    // Kept in a local because the flag is cleared below and the answer is needed again for the
    // message.
    const bool back_to_play = run_state_.using_continue;
    if (back_to_play) {
        state_ = ScreenState::Playing;
        run_state_.using_continue = false;
    } else {
        state_ = ScreenState::StageScreen;
        // The stage screen's two seconds count from here.
        run_state_.stage_screen_start_time = now_seconds();
    }
    sound_manager_.load_background_music(run_state_.current_stage);
    sound_manager_.start_background_music_file(
        run_state_.current_stage == LOUD_MUSIC_STAGE ? LOUD_STAGE_VOLUME : STAGE_VOLUME);
    if (back_to_play)
        say(by_key ? "Returning to game after continue and shop visit (ESC/ENTER)"
                   : "Returning to game after continue and shop visit");
}

}  // namespace astravex
