#pragma once
#include <string>
#include <vector>

#include "entities/bullet.hpp"
#include "platform/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

class SoundManager;

// What a kill was made with; each scores differently.
enum class KillBy { Bullet, Missile, Ram };

// A shop fire bullet hits 20 % harder than an ordinary one.
constexpr double FIRE_BULLET_DAMAGE = 1.2;

// An ordinary foe of a stage. Its kind, toughness, motion and volleys depend on the stage
// it was made for; it owns the bullets it fired, so removing it removes them.
class Enemy {
public:
    Enemy(double x, double y, SoundManager& sound_manager, int current_stage = 1);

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

    int id;  // unique for the program run, so chasers can find it again after a reshuffle
    bool removed = false;
    double x, y;
    int width = 40, height = 40;
    int current_stage;
    double speed;
    std::vector<Bullet> bullets;
    int shoot_timer = 0;
    double rotation = 0;
    std::string enemy_type;
    double size_scale;
    int max_health;
    int health;
    SoundManager* sound_manager;
    int vertical_movement;
    double vertical_speed;
    double damage_carry = 0;
};

}  // namespace astravex
