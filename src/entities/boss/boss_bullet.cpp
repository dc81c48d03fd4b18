#include "entities/boss/boss_bullet.hpp"

#include <array>

#include "entities/bullet_flight.hpp"

namespace astravex {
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

void BossBullet::update() {
    bullet_flight::fly(*this);
    bullet_flight::update_particles(trail_particles);
}

void BossBullet::draw(Surface& screen) const {
    bullet_flight::draw_particles(screen, trail_particles);
    bullet_flight::draw_body(screen, *this, BOSS_LOOK);
}

}  // namespace astravex
