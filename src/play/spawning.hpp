#pragma once
#include <vector>

#include "entities/missile.hpp"

namespace astravex {

// Frames between two enemies: fewer as the score grows (down to 30), and fewer still
// toward the beat's peak.
int enemy_spawn_interval(long long score, double beat_pulse);

// The ids of the targets, nearest to the ship's top-left corner first; ties keep their
// list order.
std::vector<int> volley_targets(std::vector<MissileTarget> targets, double ship_x, double ship_y);

}  // namespace astravex
