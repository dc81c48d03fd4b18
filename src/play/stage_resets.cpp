#include <utility>

#include "play/stage.hpp"

namespace astravex {

namespace {
// The shop's permanent spread shot outlasts any stage.
constexpr int PERMANENT_SPREAD_FRAMES = 999999;
}  // namespace

// What every reset does alike: a new field, a new battle and the stage clock started afresh.
// What crosses a reset is named here and nowhere else:
// - the explosions fade out and the missile volleys keep their pace across every reset;
// - the missiles in flight and the celebrations rising fly on into the next stage and a new
//   run, but not past a complete restart;
// - a new run from the title keeps the boss of the stage it left and its battle: the game
//   abandoned mid-battle is taken up again at the same stage, against the same boss.
// Everything else (enemies, power-ups, sparks, the spawn pace, the ramming combo, a death in
// progress, the mark of a boss beaten) starts anew.
void Stage::renew(Scope scope) {
    PlayField next_field;
    next_field.explosion_effects = std::move(field_.explosion_effects);
    next_field.missile_spawn_timer = field_.missile_spawn_timer;
    if (scope != Scope::Restart) {
        next_field.missiles = std::move(field_.missiles);
        next_field.celebration_texts = std::move(field_.celebration_texts);
    }
    field_ = std::move(next_field);

    BossBattle next_battle;
    if (scope == Scope::Run) {
        next_battle.boss = std::move(battle_.boss);
        next_battle.boss_battle_active = battle_.boss_battle_active;
    }
    battle_ = std::move(next_battle);

    stage_clock_ = StageClock{.game_start_time = ctx_.time.seconds()};
}

// The ship starts the stage where every stage starts; the spread shot bought in the shop
// is on for the whole stage.
void Stage::reset_game_for_new_stage() {
    Player& player = ctx_.ship();
    player.start_stage(RUN_START_X, RUN_START_Y);
    if (ctx_.run_state.bought.spread_shot) {
        player.spread_shot = true;
        player.spread_shot_timer = PERMANENT_SPREAD_FRAMES;
    }
    renew(Scope::Stage);
    ctx_.beat.beat_effects.clear();
}

// A new run also ends the last stage's pending win and the echoes of a death in progress
// (no offer follows it).
void Stage::reset_for_new_run() {
    renew(Scope::Run);
    leave_play();
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code) ctx_.timers.stop(code);
}

void Stage::reset_for_restart() { renew(Scope::Restart); }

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
