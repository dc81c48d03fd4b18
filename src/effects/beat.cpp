#include "effects/beat.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/constants.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int RINGS_PER_BEAT = 3;
constexpr int RING_MARGIN = 100;  // rings keep this far from the canvas edges
constexpr std::array<Color, 3> RING_COLORS{CYAN, MAGENTA, YELLOW};

// Where in its beat the time t lies, in [0, 1); beats are counted from t = 0 in both
// directions, so a beat clock that is moved back past its start keeps its rhythm.
double beat_progress(double t) {
    const double progress = (t - BEAT_INTERVAL * std::floor(t / BEAT_INTERVAL)) / BEAT_INTERVAL;
    return progress < 1.0 ? progress : 0.0;  // rounding can land a hair below a boundary on 1
}

long long beat_index(double t) { return static_cast<long long>(std::floor(t / BEAT_INTERVAL)); }
}  // namespace

bool advance_beat_pulse(BeatState& beat, double t) {
    const double progress = beat_progress(t);
    beat.beat_pulse = progress < 0.5 ? 2 * progress : 2 - 2 * progress;
    const bool hit = beat_index(t) != beat_index(beat.last_beat_time);
    beat.last_beat_time = t;
    return hit;
}

void throw_beat_rings(BeatState& beat) {
    for (int i = 0; i < RINGS_PER_BEAT; ++i) {
        BeatRing ring;
        ring.x = rand_int(RING_MARGIN, REF_WIDTH - RING_MARGIN);
        ring.y = rand_int(RING_MARGIN, REF_HEIGHT - RING_MARGIN);
        ring.color = choice(std::span<const Color>(RING_COLORS));
        beat.beat_effects.push_back(ring);
    }
}

void age_beat_rings(BeatState& beat) {
    for (BeatRing& ring : beat.beat_effects) ring.age += 1;
    std::erase_if(beat.beat_effects, [](const BeatRing& ring) { return ring.age > ring.max_age; });
}

}  // namespace astravex
