#pragma once
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "core/color.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/surface.hpp"

// Flight, trail and body drawing shared by the play bullet and the boss bullet: they fly
// alike and differ only in the particle class of their trail and in their look.
namespace astravex::bullet_flight {

constexpr int PLAYER_BULLET_WIDTH = 12;
constexpr int ENEMY_BULLET_WIDTH = 10;
constexpr int TRAIL_CHANCE = 3;  // one frame in three leaves a trail particle
constexpr int TRAIL_JITTER_X = 2;
constexpr double TRAIL_SPREAD_X = 0.5;
constexpr double TRAIL_SPREAD_Y = 1.0;
constexpr int TRAIL_LIFE = 15;

constexpr int width_for(bool is_player) { return is_player ? PLAYER_BULLET_WIDTH : ENEMY_BULLET_WIDTH; }

// Enemy shots head left whatever the sign of the speed they were given.
inline double initial_velocity_x(double speed, bool is_player) {
    return is_player ? speed : -std::abs(speed);
}

// Enemy trails glow at half the body's brightness so they read as smoke, not shots.
inline Color trail_color(Color color, bool is_player) {
    return is_player ? color : Color{color.r / 2, color.g / 2, color.b / 2};
}

// What every bullet is: its box, colour and velocity, and the trail of particles it
// leaves. The play bullet and the boss bullet build on it with their own particle kind.
template <class ParticleT>
struct BulletBody {
    BulletBody(double x_, double y_, double speed_, Color color_, bool is_player_ = true)
        : x(x_),
          y(y_),
          speed(speed_),
          color(color_),
          width(width_for(is_player_)),
          is_player(is_player_),
          velocity_x(initial_velocity_x(speed_, is_player_)) {}

    double x, y;
    double speed;
    Color color;
    int width;
    int height = 6;
    bool is_player;
    double velocity_x;
    double velocity_y = 0;
    std::vector<ParticleT> trail_particles;
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

// One frame of straight flight, then maybe one trail particle behind the bullet.
template <class BulletT>
void fly(BulletT& bullet) {
    bullet.x += bullet.velocity_x;
    bullet.y += bullet.velocity_y;
    if (rand_int(1, TRAIL_CHANCE) != 1) return;
    const int jitter_x = rand_int(-TRAIL_JITTER_X, TRAIL_JITTER_X);
    const double vx = rand_real(-TRAIL_SPREAD_X, TRAIL_SPREAD_X);
    const double vy = rand_real(-TRAIL_SPREAD_Y, TRAIL_SPREAD_Y);
    bullet.trail_particles.emplace_back(bullet.x + jitter_x, bullet.y + bullet.height / 2,
                                        trail_color(bullet.color, bullet.is_player), vx, vy, TRAIL_LIFE);
}

template <class ParticleT>
void update_particles(std::vector<ParticleT>& particles) {
    for (auto& p : particles) p.update();
    std::erase_if(particles, [](const ParticleT& p) { return p.is_dead(); });
}

template <class ParticleT>
void draw_particles(Surface& screen, const std::vector<ParticleT>& particles) {
    for (const auto& p : particles) p.draw(screen);
}

// One filled ellipse of a bullet's body: its box is the bullet's box shrunk by
// (inset_x, inset_y) on every side (negative insets grow it); no colour means the
// bullet's own colour.
struct BodyLayer {
    std::optional<Color> color;
    int inset_x, inset_y;
};

template <class BulletT>
void draw_body(Surface& screen, const BulletT& bullet, std::span<const BodyLayer> layers) {
    for (const auto& layer : layers) {
        const Rect box{px(bullet.x + layer.inset_x), px(bullet.y + layer.inset_y),
                       bullet.width - 2 * layer.inset_x, bullet.height - 2 * layer.inset_y};
        fill_ellipse(screen, box, layer.color.value_or(bullet.color));
    }
}

}  // namespace astravex::bullet_flight
