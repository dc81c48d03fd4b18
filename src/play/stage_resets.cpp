#include <utility>

#include "play/stage.hpp"

namespace astravex {

namespace {
// The shop's permanent spread shot outlasts any stage.
constexpr int PERMANENT_SPREAD_FRAMES = 999999;
}  // namespace

// What every reset does alike: a new field and the stage clock started afresh. What the
// field carries over is named here and nowhere else: the explosions fade out and the
// missile volleys keep their pace across every reset; the missiles in flight and the
// celebrations rising fly on into the next stage and a new run, but not past a complete
// restart. Everything else (enemies, power-ups, sparks, the spawn pace, the ramming combo,
// a death in progress) starts anew.
void Stage::renew_field(Scope scope) {
    PlayField next;
    next.explosion_effects = std::move(field_.explosion_effects);
    next.missile_spawn_timer = field_.missile_spawn_timer;
    if (scope != Scope::Restart) {
        next.missiles = std::move(field_.missiles);
        next.celebration_texts = std::move(field_.celebration_texts);
    }
    field_ = std::move(next);
    stage_clock_ = StageClock{.game_start_time = ctx_.time.seconds()};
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
    renew_field(Scope::Stage);
    ctx_.beat.beat_effects.clear();
    battle_.boss_defeated_this_stage = false;
    battle_.boss.reset();
    battle_.boss_battle_active = false;
}

// What a new run clears besides the field: the last stage's pending win, the echoes of a
// death in progress (no offer follows it) and the battle's mark.
void Stage::reset_for_new_run() {
    renew_field(Scope::Run);
    leave_play();
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code) ctx_.timers.stop(code);
    battle_.boss_defeated_this_stage = false;
}

void Stage::reset_for_restart() {
    renew_field(Scope::Restart);
    battle_.boss_battle_active = false;
    battle_.boss.reset();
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
