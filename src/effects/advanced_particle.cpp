#include "effects/advanced_particle.hpp"

#include <algorithm>

#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr double MIN_SIZE = 2.0;
constexpr double MAX_SIZE = 6.0;
constexpr double SPARK_GRAVITY = 0.05;
constexpr double OTHER_GRAVITY = 0.02;
constexpr double DRAG = 0.98;           // velocity kept per frame
constexpr double END_SIZE_SHARE = 0.5;  // the radius shrinks to half over the life
constexpr int CORE_ABOVE_RADIUS = 2;    // smaller explosion particles have no bright core
constexpr int CORE_BRIGHTENING = 100;

Color brightened(Color c, int amount) {
    return {std::min(255, c.r + amount), std::min(255, c.g + amount), std::min(255, c.b + amount), c.a};
}
}  // namespace

AdvancedParticle::AdvancedParticle(double x_, double y_, double velocity_x_, double velocity_y_,
                                   BurstParticle particle_type_, int life_span_, Color color_)
    : x(x_),
      y(y_),
      velocity_x(velocity_x_),
      velocity_y(velocity_y_),
      particle_type(particle_type_),
      life_span(life_span_),
      color(color_),
      size(rand_real(MIN_SIZE, MAX_SIZE)),
      gravity(particle_type == BurstParticle::Spark ? SPARK_GRAVITY : OTHER_GRAVITY) {}

void AdvancedParticle::update() {
    x += velocity_x;
    y += velocity_y;
    age += 1;
    velocity_y += gravity;
    velocity_x *= DRAG;
    velocity_y *= DRAG;
}

void AdvancedParticle::draw(Surface& screen) const {
    if (age >= life_span) return;
    const double p = static_cast<double>(age) / life_span;
    const int r = std::max(1, px(size * (1.0 - END_SIZE_SHARE * p)));
    const Color c = scale_color(color, 1.0 - p);
    const int cx = px(x);
    const int cy = px(y);
    fill_circle(screen, cx, cy, r, c);
    if (particle_type == BurstParticle::Spark) {
        // The glow is added, not laid over, so overlapping sparks burn towards white; it
        // fills the square of side 4r centred on the spark.
        if (r > 1) fill_ellipse(screen, {cx - 2 * r, cy - 2 * r, 4 * r, 4 * r}, c, Blend::Add);
    } else if (particle_type == BurstParticle::Explosion && r > CORE_ABOVE_RADIUS) {
        fill_circle(screen, cx, cy, std::max(1, r / 2), brightened(c, CORE_BRIGHTENING));
    }
}

}  // namespace astravex
