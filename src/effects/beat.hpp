#pragma once
#include <vector>

#include "effects/beat_ring.hpp"

namespace astravex {

// The 140 BPM pulse: a triangle wave in [0, 1] that colours, stars and spawning read, and
// the rings thrown at each beat.
struct BeatState {
    double beat_pulse = 0;
    double last_beat_time = 0;  // beat time of the last advance, seconds on the stage clock
    std::vector<BeatRing> beat_effects;
};

// Moves the pulse to beat time t (seconds on the stage clock); answers whether a beat
// began since the last advance, once however many beats were skipped.
bool advance_beat_pulse(BeatState& beat, double t);

// Throws the rings of one beat at random places away from the canvas edges.
void throw_beat_rings(BeatState& beat);

// Ages every ring by a frame and drops those past their age.
void age_beat_rings(BeatState& beat);

}  // namespace astravex
