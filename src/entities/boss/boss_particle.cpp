#include "entities/boss/boss_particle.hpp"

#include "platform/draw.hpp"

namespace astravex {

void BossParticle::draw(Surface& screen) const {
    if (age < 0 || age >= life_span) return;
    const int alpha = static_cast<int>(255 * (1.0 - static_cast<double>(age) / life_span));
    // The disc fills the square of side 2 * size whose corner lands at the truncated
    // (x - size, y - size); drawn translucent straight onto the canvas it is the same
    // picture as that square blended in.
    const Rect square{px(x - size), px(y - size), 2 * size, 2 * size};
    fill_ellipse(screen, square, color.with_alpha(alpha));
}

}  // namespace astravex
