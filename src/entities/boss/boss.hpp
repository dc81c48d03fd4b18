#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/sounds.hpp"
#include "entities/boss/boss_bullet.hpp"
#include "entities/boss/boss_particle.hpp"
#include "entities/damage.hpp"
#include "platform/draw.hpp"
#include "platform/mask.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A muzzle, relative to the boss's top-left corner.
struct SpawnPoint {
    int x = 0, y = 0;
    bool operator==(const SpawnPoint&) const = default;
};

// The muzzles a sprite fires from: the opaque pixels of its left edge, or three points
// down the edge when the sprite (or its left edge) gives none. Never empty.
std::vector<SpawnPoint> left_edge_spawn_points(const Surface* sprite);

// The end-of-stage boss. It glides in from the right, drifts about the right half of the
// canvas, fires one of four patterns from its sprite's left edge and grows more aggressive
// as its health falls. It owns its bullets and particles.
class Boss {
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 360;
    static constexpr int ATTACK_PATTERNS = 4;

    Boss(double x, double y, SoundPlayer& sound_manager, int stage = 1);

    void update();
    void draw(Surface& screen) const;
    // Answers true when this damage defeated the boss.
    bool take_damage(int damage = 1);
    // The whole damage the next fire bullet deals; the fraction left over is carried to
    // the following fire bullet, so they hit harder than ordinary bullets on average.
    int fire_bullet_damage();

    Rect get_rect() const;
    // Nothing for a drawn boss: the caller then tests against the rectangle alone.
    const Mask* get_mask() const { return collision_mask ? &*collision_mask : nullptr; }
    // Loads a sprite already at any size: scales it, builds the mask and the muzzles.
    void use_sprite(const Surface& sprite);

    double x, y;
    int width = WIDTH, height = HEIGHT;
    std::vector<BossBullet> bullets;
    SoundPlayer* sound_manager;
    int stage;
    std::optional<Surface> boss_image;
    std::optional<Surface> original_image;
    std::optional<Surface> flash_image;  // drawn for a moment after each hit
    std::optional<Mask> collision_mask;
    std::vector<SpawnPoint> bullet_spawn_points;
    int max_health, health;
    bool entering = true;
    int entry_target_x;
    int movement_timer = 0;
    double target_x, target_y;
    double movement_speed;
    int movement_change_timer = 0;
    int movement_change_interval;
    int min_x, max_x, min_y, max_y;
    int shoot_timer = 0;
    int attack_pattern = 0;
    int attack_timer = 0;
    double spiral_angle = 0;
    double rotation = 0;
    double pulse_timer = 0;
    double damage_flash_timer = 0;
    int phase = 1;
    std::vector<BossParticle> engine_particles;
    DamageCarry damage_carry;  // what earlier fire bullets owe

private:
    bool load_sprite(const std::string& filename, std::string& error);
    void update_phase();
    void update_movement();
    void update_attacks();
    void execute_attack();
    void update_bullets();
    void update_particles();
    void fire_heavy_shot();
    void fire_fan();
    void fire_rings();
    void fire_stream();
    Vec2 get_bullet_spawn_position() const;
    BossBullet& fire(Vec2 muzzle, double speed, Color color, double velocity_x, double velocity_y);
    void draw_body(Surface& screen) const;
    void draw_stage2_boss(Surface& screen, double cx, double cy) const;
    void draw_advanced_boss(Surface& screen, double cx, double cy) const;
    void draw_health_bar(Surface& screen) const;
};

}  // namespace astravex
