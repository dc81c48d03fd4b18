#pragma once
#include <cstdint>
#include <vector>

#include "platform/surface.hpp"

namespace astravex {

// The stage backdrops. Each paints every canvas row first, so nothing needs clearing
// before it; `now` is the wall-clock time in seconds.
//
// The skies of the plain gradient and of the two grids never change, so their rows are
// packed once here and laid down as straight row fills.
struct Backdrops {
    Backdrops();

    std::vector<uint32_t> gradient_rows;
    std::vector<uint32_t> futuristic_rows;
    std::vector<uint32_t> tron_rows;
};

// Dark blue at the top to black at the bottom: stage 1 and the stage screens.
void draw_gradient_background(Surface& screen, const Backdrops& backdrops);
// Stage 3: a scrolling cyber grid with falling data streams and pulsing cores.
void draw_futuristic_background(Surface& screen, const Backdrops& backdrops, double now);
// Stage 4: a neon perspective floor, falling streams, spinning diamonds and a scan line.
void draw_tron_background(Surface& screen, const Backdrops& backdrops, double now);
// Stage 5: a dark red storm with lightning, flickering embers, shock rings and streaks.
void draw_nightmare_background(Surface& screen, double now);
// Stage 6: a violet void with golden light streams, bobbing portals and drifting motes.
void draw_cosmic_background(Surface& screen, double now);

// The backdrop of a stage in play: black for stage 2, the gradient for any stage
// without a scene of its own.
void draw_stage_background(Surface& screen, const Backdrops& backdrops, int stage, double now);

}  // namespace astravex
