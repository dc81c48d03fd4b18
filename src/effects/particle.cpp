#include "effects/particle.hpp"

#include <algorithm>

#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int MIN_SIZE = 2;
constexpr int MAX_SIZE = 5;
constexpr double GRAVITY = 0.1;  // pixels per frame, added after the move
}  // namespace

Particle::Particle(double x_, double y_, Color color_, double velocity_x_, double velocity_y_, int life_span_)
    : x(x_),
      y(y_),
      color(color_),
      velocity_x(velocity_x_),
      velocity_y(velocity_y_),
      life_span(life_span_),
      size(rand_int(MIN_SIZE, MAX_SIZE)) {}

void Particle::update() {
    x += velocity_x;
    y += velocity_y;
    age += 1;
    velocity_y += GRAVITY;
}

void Particle::draw(Surface& screen) const {
    // A delayed particle (negative age) is not on screen yet.
    if (age < 0 || age >= life_span) return;
    const double f = 1.0 - static_cast<double>(age) / life_span;
    const int radius = std::max(1, px(size * f));
    fill_circle(screen, px(x), px(y), radius, scale_color(color, f));
}

}  // namespace astravex
