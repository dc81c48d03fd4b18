#pragma once
#include <algorithm>

namespace astravex {

// The countdown of a stage, on wall-clock seconds: it counts from game_start_time and
// stands at pause_time while paused (the player's death freezes it).
struct StageClock {
    double game_start_time = 0;
    double music_duration = 120.0;  // every stage's length
    bool timer_paused = false;
    double pause_time = 0;

    double elapsed(double now) const { return timer_paused ? pause_time : now - game_start_time; }
    double remaining(double now) const { return std::max(0.0, music_duration - elapsed(now)); }
};

}  // namespace astravex
