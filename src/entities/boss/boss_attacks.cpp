/*
 * Turns the boss's current attack pattern into bullets. execute_attack picks a volley method by
 * index; each volley takes its muzzles from get_bullet_spawn_position and adds its shots through
 * fire to the boss's own bullet list. Only the ring volley keeps state between calls, in
 * spiral_angle.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/constants.hpp"
#include "entities/boss/boss.hpp"
#include "platform/random.hpp"

// The boss's four volleys, one chosen every few seconds, each fired from its muzzles.
namespace astravex {
namespace {

constexpr double SHOOT_VOLUME = 0.4;

constexpr double HEAVY_SHOT_SPEED = 8;
constexpr int HEAVY_SHOT_WIDTH = 16, HEAVY_SHOT_HEIGHT = 8;
constexpr int FAN_MAX_BULLETS = 5;
constexpr double FAN_SPEED = 6;
constexpr double FAN_FIRST_ANGLE = -0.5, FAN_STEP = 0.25;
constexpr int RING_MAX = 3;
constexpr int RING_BULLETS = 8;  // shared out among the rings
constexpr double RING_SPEED = 5;
constexpr double RING_OFFSET = 0.5;  // radians between consecutive rings
constexpr double SPIRAL_STEP = 0.3;
constexpr int STREAM_BULLETS = 3;
constexpr double STREAM_SPEED = 7;
constexpr double STREAM_SPREAD = 2;

}  // namespace

// attack_pattern indexes the table unchecked, so it must stay within 0 to ATTACK_PATTERNS - 1. The
// sound plays once per volley, not per bullet.
void Boss::execute_attack() {
    static constexpr std::array<void (Boss::*)(), ATTACK_PATTERNS> PATTERNS{
        &Boss::fire_heavy_shot, &Boss::fire_fan, &Boss::fire_rings, &Boss::fire_stream};
    (this->*PATTERNS[static_cast<size_t>(attack_pattern)])();
    sound_manager->play_sound(SoundId::EnemyShoot, SHOOT_VOLUME);
}
Vec2 Boss::get_bullet_spawn_position() const {
    const SpawnPoint& p = choice(bullet_spawn_points);
    return {x + p.x, y + p.y};
}
// The constructor has already set a leftward velocity from speed; the two assignments replace it.
// The returned reference holds only until the next bullet is added, which may move the vector's
// elements.
BossBullet& Boss::fire(Vec2 muzzle, double speed, Color color, double velocity_x, double velocity_y) {
    BossBullet& bullet = bullets.emplace_back(muzzle.x, muzzle.y, speed, color, false);
    bullet.velocity_x = velocity_x;
    bullet.velocity_y = velocity_y;
    return bullet;
}
void Boss::fire_heavy_shot() {
    BossBullet& shot = fire(get_bullet_spawn_position(), HEAVY_SHOT_SPEED, RED, -HEAVY_SHOT_SPEED, 0);
    shot.width = HEAVY_SHOT_WIDTH;
    shot.height = HEAVY_SHOT_HEIGHT;
}
void Boss::fire_fan() {
    const int count = std::min(FAN_MAX_BULLETS, static_cast<int>(bullet_spawn_points.size()));
    for (int i = 0; i < count; ++i) {
        // Five shots take -0.5, -0.25, 0, 0.25 and 0.5 radians about straight left, the first
        // heading downward since y grows down; a lone shot flies level.
        const double a = count == 1 ? 0.0 : FAN_FIRST_ANGLE + FAN_STEP * i;
        fire(get_bullet_spawn_position(), FAN_SPEED, ORANGE, -FAN_SPEED * std::cos(a),
             -FAN_SPEED * std::sin(a));
    }
}
void Boss::fire_rings() {
    // Three muzzles give one ring of 8, six give two rings of 4, nine or more give three rings of
    // 2: the division drops the remainder, so that volley has 6 bullets.
    const int rings = std::min(RING_MAX, std::max(1, static_cast<int>(bullet_spawn_points.size()) / 3));
    const int per_ring = RING_BULLETS / rings;
    for (int r = 0; r < rings; ++r) {
        const Vec2 muzzle = get_bullet_spawn_position();
        for (int i = 0; i < per_ring; ++i) {
            const double a = spiral_angle + i * 2 * std::numbers::pi / per_ring + RING_OFFSET * r;
            fire(muzzle, RING_SPEED, MAGENTA, -RING_SPEED * std::cos(a), -RING_SPEED * std::sin(a));
        }
    }
    // Turns the next ring volley a little, so successive volleys do not follow the same paths.
    spiral_angle += SPIRAL_STEP;
}
void Boss::fire_stream() {
    for (int i = 0; i < STREAM_BULLETS; ++i)
        fire(get_bullet_spawn_position(), STREAM_SPEED, YELLOW, -STREAM_SPEED, STREAM_SPREAD * (i - 1));
}

}  // namespace astravex
