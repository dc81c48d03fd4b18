#pragma once
#include <string>

#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// One expanding ring thrown at a beat hit.
struct BeatRing {
    std::string type = "pulse_ring";
    int x = 0, y = 0;
    int age = 0;
    int max_age = 30;
    Color color;
};

// Draws a ring growing from radius 20 to 80 while fading out.
void draw_beat_ring(Surface& screen, const BeatRing& ring);

}  // namespace astravex
