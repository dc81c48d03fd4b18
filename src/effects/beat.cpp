#include <algorithm>
#include <array>
#include <cmath>

#include "platform/clock.hpp"
#include "platform/random.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {
constexpr double BEAT_SHAKE_INTENSITY = 3;
constexpr double BEAT_SHAKE_SECONDS = 0.1;
constexpr int RINGS_PER_BEAT = 3;
constexpr int RING_MARGIN = 100;  // rings keep this far from the canvas edges
constexpr int BEAT_SPAWN_PUSH = 15;
constexpr std::array<Color, 3> RING_COLORS{CYAN, MAGENTA, YELLOW};

// Where in its beat the time t lies, in [0, 1); beats are counted from t = 0 in both
// directions, so a beat clock that is moved back past its start keeps its rhythm.
double beat_progress(double t) {
    const double progress = (t - BEAT_INTERVAL * std::floor(t / BEAT_INTERVAL)) / BEAT_INTERVAL;
    return progress < 1.0 ? progress : 0.0;  // rounding can land a hair below a boundary on 1
}

long long beat_index(double t) { return static_cast<long long>(std::floor(t / BEAT_INTERVAL)); }
}  // namespace

void Game::update_rhythm_effects() {
    const double t = now_seconds() - game_start_time;
    const double progress = beat_progress(t);
    beat_pulse = progress < 0.5 ? 2 * progress : 2 - 2 * progress;
    // One hit however many beats were skipped since the last update.
    if (beat_index(t) != beat_index(last_beat_time)) on_beat_hit();
    last_beat_time = t;

    for (BeatRing& ring : beat_effects) ring.age += 1;
    std::erase_if(beat_effects, [](const BeatRing& ring) { return ring.age > ring.max_age; });
}

void Game::on_beat_hit() {
    camera_fx.trigger_shake(BEAT_SHAKE_INTENSITY, BEAT_SHAKE_SECONDS);
    for (int i = 0; i < RINGS_PER_BEAT; ++i) {
        BeatRing ring;
        ring.x = rand_int(RING_MARGIN, REF_WIDTH - RING_MARGIN);
        ring.y = rand_int(RING_MARGIN, REF_HEIGHT - RING_MARGIN);
        ring.color = choice(std::span<const Color>(RING_COLORS));
        beat_effects.push_back(ring);
    }
    if (state == "PLAYING") enemy_spawn_timer += BEAT_SPAWN_PUSH;
}

}  // namespace astravex
