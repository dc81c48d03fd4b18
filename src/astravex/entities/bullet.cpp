#include "astravex/entities/bullet.hpp"

#include <array>

#include "entities/bullet_flight.hpp"

namespace astravex::entities {
namespace {

using bullet_flight::BodyLayer;

// A white body ringed by one pixel of the bullet's colour: boss fire reads apart from
// the ordinary enemies' shots.
constexpr std::array<BodyLayer, 3> BOSS_LOOK{{
    {Color{255, 255, 255}, -1, -1},
    {std::nullopt, 0, 0},
    {Color{255, 255, 255}, 1, 1},
}};

}  // namespace

Bullet::Bullet(double x_, double y_, double speed_, Color color_, bool is_player_)
    : x(x_),
      y(y_),
      speed(speed_),
      color(color_),
      width(bullet_flight::width_for(is_player_)),
      is_player(is_player_),
      velocity_x(bullet_flight::initial_velocity_x(speed_, is_player_)) {}

void Bullet::update() {
    bullet_flight::fly(*this);
    bullet_flight::update_particles(trail_particles);
}

void Bullet::draw(Surface& screen) const {
    bullet_flight::draw_particles(screen, trail_particles);
    bullet_flight::draw_body(screen, *this, BOSS_LOOK);
}

}  // namespace astravex::entities
