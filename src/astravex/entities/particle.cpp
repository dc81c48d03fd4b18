#include "astravex/entities/particle.hpp"

#include "platform/draw.hpp"

namespace astravex::entities {

void Particle::draw(Surface& screen) const {
    if (age < 0 || age >= life_span) return;
    const int alpha = static_cast<int>(255 * (1.0 - static_cast<double>(age) / life_span));
    // The disc sits in a square of side 2 * size whose corner lands at the truncated
    // (x - size, y - size); drawing it translucent straight onto the canvas gives the
    // same picture as blending that square in.
    const int left = static_cast<int>(x - size);
    const int top = static_cast<int>(y - size);
    fill_circle(screen, left + size, top + size, size, color.with_alpha(alpha));
}

}  // namespace astravex::entities
