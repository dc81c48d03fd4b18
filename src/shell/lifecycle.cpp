#include <exception>

#include "core/assets.hpp"
#include "platform/log.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

// Where a run's ship starts, and where the ship waits between runs and after a continue.
constexpr int RUN_START_X = 50;
constexpr int RUN_START_Y = REF_HEIGHT / 2 - 25;
constexpr int RESTART_X = REF_WIDTH / 2 - 25;
constexpr int RESTART_Y = REF_HEIGHT - 80;

constexpr int CONTINUE_INVULNERABLE_FRAMES = 120;
// The shop's permanent spread shot outlasts any stage.
constexpr int PERMANENT_SPREAD_FRAMES = 999999;
constexpr int FINAL_STAGE = 6;
constexpr double MUSIC_VOLUME = 0.4;

}  // namespace

// What every reset does alike: an empty field of enemies, power-ups and sparks, no combo
// running, and the stage clock started afresh.
void Game::clear_stage_field() {
    field.enemies.clear();
    field.powerups.clear();
    field.particles.clear();
    field.enemy_spawn_timer = 0;
    field.powerup_spawn_timer = 0;
    field.stage_invincible_kills = 0;
    field.collision_combo_timer = 0;
    field.collision_combo_text.reset();
    stage_clock.game_start_time = now_seconds();
    stage_clock.timer_paused = false;
}

void Game::reset_game() {
    player = std::make_unique<Player>(RUN_START_X, RUN_START_Y, sound_manager);
    player->visible = true;
    clear_stage_field();
    run_state.continues_remaining = run_state.max_continues;
    run_state.using_continue = false;
    run_state.continue_start_time = 0;
    stage_clock.pause_time = 0;
    battle.boss_defeated_this_stage = false;
    field.total_invincible_kills = 0;
    cheat_mode_active = false;
    cheat_key_press_count = 0;
    cheat_key_last_press_time = 0;
}

void Game::reset_game_for_new_stage() {
    player->x = RUN_START_X;
    player->y = RUN_START_Y;
    player->health = player->max_health;
    player->visible = true;
    player->bullets.clear();
    player->invulnerable = false;
    player->invulnerable_timer = 0;
    if (run_state.spread_shot_upgrade) {
        player->spread_shot = true;
        player->spread_shot_timer = PERMANENT_SPREAD_FRAMES;
    }
    clear_stage_field();
    beat.beat_effects.clear();
    battle.boss_defeated_this_stage = false;
    field.death_explosion_particles.clear();
    field.player_death_explosion = false;
    field.death_explosion_timer = 0;
    battle.boss.reset();
    battle.boss_battle_active = false;
}

void Game::restart_complete_game() {
    say("GAME OVER: Restarting complete game...");
    run_state.current_stage = 1;
    clear_stage_field();
    field.missiles.clear();
    field.celebration_texts.clear();
    field.death_explosion_particles.clear();
    stage_clock.pause_time = 0;
    field.player_death_explosion = false;
    field.death_explosion_timer = 0;
    battle.boss_battle_active = false;
    battle.boss.reset();
    run_state.continues_remaining = run_state.max_continues;
    run_state.using_continue = false;
    run_state.continue_start_time = 0;
    run_state.max_health_upgrades = 0;
    run_state.auto_fire_upgrade = run_state.spread_shot_upgrade = run_state.missile_upgrade = false;
    run_state.missile_top_upgrade = run_state.missile_bottom_upgrade = run_state.damage_upgrade = false;
    run_state.stage6_unlocked = false;
    field.total_invincible_kills = 0;
    run_state.shop_selected_option = 0;
    run_state.game_over_shop_music_loaded = false;
    run_state.shop_music_loaded = false;

    player = std::make_unique<Player>(RESTART_X, RESTART_Y, sound_manager);
    player->visible = true;

    // The intro resumes in the phase it last reached, timed from now.
    state = ScreenState::Intro;
    intro.intro_start_time = now_seconds();

    try {
        sound_manager.stop_music();
        sound_manager.load_background_music(1);
        sound_manager.start_background_music_file(MUSIC_VOLUME);
        say("GAME OVER: Stage 1 music loaded and started");
    } catch (const std::exception& e) {
        say("GAME OVER ERROR: Could not load stage 1 music: ", e.what());
        sound_manager.start_background_music_file(MUSIC_VOLUME);
    }
    say("GAME OVER: Complete restart finished, back to intro");
}

void Game::use_continue(bool by_gamepad) {
    run_state.continues_remaining -= 1;
    run_state.using_continue = true;
    player->health = player->max_health;
    player->x = RESTART_X;
    player->y = RESTART_Y;
    player->visible = true;
    player->invulnerable = true;
    player->invulnerable_timer = CONTINUE_INVULNERABLE_FRAMES;
    field.enemies.clear();  // their bullets leave with them
    state = ScreenState::UpgradeShop;
    // The stage clock is not restarted: the time spent dying, deciding and shopping is gone.
    stage_clock.timer_paused = false;
    say(by_gamepad ? "Continue used with gamepad! Going to shop first. "
                   : "Continue used! Going to shop first. ",
        run_state.continues_remaining, " continues remaining.");
}

void Game::enter_credits() {
    state = ScreenState::Credits;
    credits.final_start_time = now_seconds();
    credits.credits_offset = 0;
    credits.credits_ship_x = -300;
    credits.credits_ship_y = REF_HEIGHT / 2;
    credits.credits_ship_angle = 0;
}

void Game::advance_stage(bool by_gamepad) {
    try {
        say(by_gamepad ? "STAGE_COMPLETED: Gamepad button pressed, processing stage completion..."
                       : "STAGE_COMPLETED: Key pressed, processing stage completion...");
        if (run_state.current_stage == FINAL_STAGE) {
            say("Stage 6 completed! Going directly to CREDITS");
            enter_credits();
            say("Final music should already be playing from STAGE_COMPLETED");
        } else {
            if (!by_gamepad)
                say("🐛 DEBUG: Checking stage progression. Current stage: ", run_state.current_stage);
            if (run_state.current_stage == FINAL_STAGE - 1) {
                apply_stage5_rule();
            } else if (by_gamepad) {
                say("Stage ", run_state.current_stage, " completed! Advancing to next stage...");
                run_state.current_stage += 1;
                say("Advanced to stage: ", run_state.current_stage);
                state = ScreenState::UpgradeShop;
            } else {
                say("Advancing from stage ", run_state.current_stage, " to ", run_state.current_stage + 1);
                run_state.current_stage += 1;
                state = ScreenState::UpgradeShop;
            }
        }
        // The next stage-completed screen starts its music again.
        run_state.shop_music_loaded = false;
        say("Successfully advanced to stage ", run_state.current_stage);
    } catch (const std::exception& e) {
        say("Error advancing stage: ", e.what());
        state = ScreenState::UpgradeShop;
    }
}

void Game::apply_stage5_rule() {
    if (run_state.stage6_unlocked) {
        say("Advancing from stage ", run_state.current_stage, " to Stage 6 (unlocked)");
        run_state.current_stage = FINAL_STAGE;
        state = ScreenState::UpgradeShop;
        return;
    }
    say("🚫 STAGE 6 NOT UNLOCKED - ENDING GAME! 🚫");
    say("Current stage: ", run_state.current_stage);
    say("Stage 6 unlocked: ", run_state.stage6_unlocked);
    say("Going to CREDITS state...");
    enter_credits();
    sound_manager.load_background_music_file(resource_path("assets/audio/final.mp3"));
    sound_manager.start_background_music_file(MUSIC_VOLUME);
    say("CREDITS state activated!");
}

}  // namespace astravex
