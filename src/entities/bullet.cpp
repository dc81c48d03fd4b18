/*
 * Advances and paints the shots of the player and of ordinary enemies. update moves the bullet
 * through the shared flight code, may shed a flame, then ages both particle lists; draw paints the
 * particles first and the body over them. The is_player and is_fire_bullet flags together choose
 * the look, and the fire effects need both.
 */
#include "entities/bullet.hpp"

#include <array>

#include "entities/bullet_flight.hpp"

namespace astravex {
namespace {

using bullet_flight::BodyLayer;

constexpr int FLAME_CHANCE = 2;  // a fire bullet sheds a flame every other frame on average
constexpr int FLAME_JITTER_X = 3;
constexpr int FLAME_JITTER_Y = 2;
constexpr double FLAME_VX_MIN = -1.0, FLAME_VX_MAX = -0.2;  // flames fall behind the shot
constexpr double FLAME_SPREAD_Y = 1.0;
constexpr int FLAME_LIFE = 20;
const std::vector<Color> FLAME_COLORS{{255, 100, 0}, {255, 150, 0}, {255, 200, 50}, {255, 80, 0}};

// Layers are painted in order, so the widest glow comes first and the highlight last. On a 12 by 6
// bullet the first layer measures 18 by 12 and the last 8 by 4.
constexpr std::array<BodyLayer, 5> FIRE_LOOK{{
    {Color{255, 100, 0}, -3, -3},
    {Color{255, 150, 50}, -2, -2},
    {Color{255, 200, 100}, -1, -1},
    {std::nullopt, 0, 0},
    {Color{255, 255, 100}, 2, 1},
}};
constexpr std::array<BodyLayer, 2> PLAYER_LOOK{{{Color{255, 255, 255}, -1, -1}, {std::nullopt, 0, 0}}};
// The grey glow and highlight keep even a black enemy shot visible on the dark sky.
constexpr std::array<BodyLayer, 3> ENEMY_LOOK{{
    {Color{150, 150, 180}, -1, -1},
    {std::nullopt, 0, 0},
    {Color{200, 200, 220}, 1, 1},
}};

}  // namespace

void Bullet::update() {
    bullet_flight::fly(*this);
    if (is_fire_bullet && is_player && rand_int(1, FLAME_CHANCE) == 1) {
        // Separate statements fix the order of the random draws; as arguments of one call, their
        // order would be left to the compiler.
        const int jitter_x = rand_int(-FLAME_JITTER_X, FLAME_JITTER_X);
        const int jitter_y = rand_int(-FLAME_JITTER_Y, FLAME_JITTER_Y);
        const Color flame = choice(FLAME_COLORS);
        const double vx = rand_real(FLAME_VX_MIN, FLAME_VX_MAX);
        const double vy = rand_real(-FLAME_SPREAD_Y, FLAME_SPREAD_Y);
        fire_particles.emplace_back(x + jitter_x, y + height / 2 + jitter_y, flame, vx, vy, FLAME_LIFE);
    }
    // Runs after the shedding, so a new particle already takes its first step in the frame it
    // appears.
    bullet_flight::update_particles(trail_particles);
    bullet_flight::update_particles(fire_particles);
}

void Bullet::draw(Surface& screen) const {
    bullet_flight::draw_particles(screen, trail_particles);
    const bool fire = is_fire_bullet && is_player;
    if (fire) bullet_flight::draw_particles(screen, fire_particles);
    std::span<const BodyLayer> look = ENEMY_LOOK;
    if (fire) {
        look = FIRE_LOOK;
    } else if (is_player) {
        look = PLAYER_LOOK;
    }
    bullet_flight::draw_body(screen, *this, look);
}

}  // namespace astravex
