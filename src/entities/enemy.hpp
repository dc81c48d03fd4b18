#pragma once
#include <string_view>
#include <vector>

#include "core/color.hpp"
#include "core/sounds.hpp"
#include "entities/bullet.hpp"
#include "entities/damage.hpp"
#include "platform/surface.hpp"

namespace astravex {

enum class EnemyKind {
    Basic,
    Fighter,
    Bomber,
    Elite,
    Nightmare,
    Cosmic,
    Voidwalker,
    Starforge,
    NebulaLord,
    QuantumBeast
};
constexpr int ENEMY_KIND_COUNT = 10;
// The kind's name, as the galleries label it.
std::string_view enemy_kind_name(EnemyKind kind);

// What a kill was made with; each scores differently.
enum class KillBy { Bullet, Missile, Ram };

// An ordinary foe of a stage. Its kind, toughness, motion and volleys depend on the stage
// it was made for; it owns the bullets it fired, so removing it removes them.
class Enemy {
public:
    Enemy(int id, double x, double y, SoundPlayer& sound_manager, int current_stage = 1);

    // One frame: move, spin and weave, maybe fire a volley, fly the bullets.
    void update();
    // Fires one volley of this kind now.
    void shoot();
    // The base colour above 60 % health, yellow above 30 %, red below.
    Color get_health_color(Color base_color) const;
    // The enemy's look for the game's current stage, then its bullets.
    void draw(Surface& screen, int current_stage = 1) const;

    // Subtracts a hit from `health` and answers the whole damage dealt. Fractions are
    // carried to the next hit, so 1.2 per hit deals 1, 1, 1, 1, 2 rather than always 1.
    int take_damage(double damage);
    // The score for destroying this enemy in `stage`; rams earn a little more with every
    // earlier ram of the run.
    int kill_points(KillBy by, int stage, int earlier_rams = 0) const;

    int id;  // unique in its run (0 is the boss's), so chasers can find it again after a reshuffle
    bool removed = false;
    double x, y;
    int width = 40, height = 40;
    int current_stage;
    double speed;
    std::vector<Bullet> bullets;
    int shoot_timer = 0;
    double rotation = 0;
    EnemyKind enemy_type;
    double size_scale;
    int max_health;
    int health;
    SoundPlayer* sound_manager;
    int vertical_movement;
    double vertical_speed;
    DamageCarry damage_carry;
};

}  // namespace astravex
