#include "play/stage.hpp"

namespace astravex {

namespace {
// The shop's permanent spread shot outlasts any stage.
constexpr int PERMANENT_SPREAD_FRAMES = 999999;
}  // namespace

// What every reset does alike: an empty field of enemies, power-ups and sparks, no combo
// running, and the stage clock started afresh.
void Stage::clear_stage_field() {
    field_.enemies.clear();
    field_.powerups.clear();
    field_.particles.clear();
    field_.enemy_spawn_timer = 0;
    field_.powerup_spawn_timer = 0;
    field_.stage_invincible_kills = 0;
    field_.collision_combo_timer = 0;
    field_.collision_combo_text.reset();
    stage_clock_.game_start_time = ctx_.time.seconds();
    stage_clock_.timer_paused = false;
}

void Stage::reset_game_for_new_stage() {
    Player& player = ctx_.ship();
    player.x = RUN_START_X;
    player.y = RUN_START_Y;
    player.health = player.max_health;
    player.visible = true;
    player.bullets.clear();
    player.invulnerable = false;
    player.invulnerable_timer = 0;
    if (ctx_.run_state.spread_shot_upgrade) {
        player.spread_shot = true;
        player.spread_shot_timer = PERMANENT_SPREAD_FRAMES;
    }
    clear_stage_field();
    ctx_.beat.beat_effects.clear();
    battle_.boss_defeated_this_stage = false;
    field_.death_explosion_particles.clear();
    field_.player_death_explosion = false;
    field_.death_explosion_timer = 0;
    battle_.boss.reset();
    battle_.boss_battle_active = false;
}

// What a new run clears: the field, a death in progress, the last stage's pending win and
// the battle's mark.
void Stage::reset_for_new_run() {
    clear_stage_field();
    leave_play();
    end_death_in_progress();
    stage_clock_.pause_time = 0;
    battle_.boss_defeated_this_stage = false;
}

void Stage::reset_for_restart() {
    clear_stage_field();
    field_.missiles.clear();
    field_.celebration_texts.clear();
    field_.death_explosion_particles.clear();
    stage_clock_.pause_time = 0;
    field_.player_death_explosion = false;
    field_.death_explosion_timer = 0;
    battle_.boss_battle_active = false;
    battle_.boss.reset();
}

// A run starts without the last one's death: no blast, no echoes, no offer to follow.
void Stage::end_death_in_progress() {
    field_.player_death_explosion = false;
    field_.death_explosion_timer = 0;
    field_.death_explosion_particles.clear();
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code) ctx_.timers.stop(code);
}

void Stage::leave_play() { ctx_.timers.stop(STAGE_COMPLETED_EVENT); }

bool Stage::win_missed() const {
    return battle_.boss_defeated_this_stage && !ctx_.timers.pending(STAGE_COMPLETED_EVENT);
}

// The stage clock is not restarted: the time spent dying, deciding and shopping is gone.
void Stage::resume_after_continue() {
    field_.enemies.clear();  // their bullets leave with them
    stage_clock_.timer_paused = false;
}

}  // namespace astravex
