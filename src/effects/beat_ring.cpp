#include "effects/beat_ring.hpp"

#include "platform/draw.hpp"

namespace astravex {

namespace {
constexpr int RING_START_RADIUS = 20;
constexpr int RING_GROWTH = 60;  // pixels gained over the ring's life
constexpr int RING_WIDTH = 3;
}  // namespace

void draw_beat_ring(Surface& screen, const BeatRing& ring) {
    const double k = static_cast<double>(ring.age) / ring.max_age;
    const int alpha = static_cast<int>(255 * (1.0 - k));
    const int radius = static_cast<int>(RING_START_RADIUS + RING_GROWTH * k);
    if (alpha <= 0) return;
    // The ring fits the square of side 2r centred on it, so a translucent ring drawn
    // straight onto the canvas is the same picture as blending that square in.
    circle(screen, ring.x, ring.y, radius, ring.color.with_alpha(alpha), RING_WIDTH);
}

}  // namespace astravex
