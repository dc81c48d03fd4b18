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
    const int radius = px(RING_START_RADIUS + RING_GROWTH * k);
    if (alpha <= 0) return;
    // The ring fills the square of side 2r centred on it; drawn translucent straight onto
    // the canvas it is the same picture as that square blended in.
    const Rect square{ring.x - radius, ring.y - radius, 2 * radius, 2 * radius};
    ellipse(screen, square, ring.color.with_alpha(alpha), RING_WIDTH);
}

}  // namespace astravex
