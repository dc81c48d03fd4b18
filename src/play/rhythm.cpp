#include "play/stage.hpp"

namespace astravex {

namespace {
constexpr double BEAT_SHAKE_INTENSITY = 3;
constexpr double BEAT_SHAKE_SECONDS = 0.1;
constexpr int BEAT_SPAWN_PUSH = 15;
}  // namespace

// The beat runs on the stage clock in every state; a hit's rings are aged in the same
// update that threw them.
void Stage::update_rhythm_effects() {
    if (advance_beat_pulse(ctx_.beat, ctx_.time.seconds() - stage_clock_.game_start_time)) on_beat_hit();
    age_beat_rings(ctx_.beat);
}

void Stage::on_beat_hit() {
    ctx_.camera_fx.trigger_shake(BEAT_SHAKE_INTENSITY, BEAT_SHAKE_SECONDS);
    throw_beat_rings(ctx_.beat);
    if (ctx_.shell.state() == ScreenState::Playing) field_.enemy_spawn_timer += BEAT_SPAWN_PUSH;
}

}  // namespace astravex
