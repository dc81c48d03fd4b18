#pragma once
#include <optional>
#include <vector>

#include "effects/celebration_text.hpp"
#include "effects/collision_combo_text.hpp"
#include "effects/explosion_effect.hpp"
#include "effects/particle.hpp"
#include "entities/enemy.hpp"
#include "entities/missile.hpp"
#include "entities/power_up.hpp"

namespace astravex {

// Everything that flies, bursts or floats on the play field besides the ship and the
// boss, with the counters that pace the spawns, the ramming combos and the player's death.
struct PlayField {
    std::vector<Enemy> enemies;
    std::vector<PowerUp> powerups;
    std::vector<Missile> missiles;
    int enemy_spawn_timer = 0;
    int powerup_spawn_timer = 0;
    int missile_spawn_timer = 0;

    std::vector<Particle> particles;
    std::vector<ExplosionEffect> explosion_effects;
    std::vector<CelebrationText> celebration_texts;

    std::optional<CollisionComboText> collision_combo_text;
    int collision_combo_timer = 0;
    int stage_invincible_kills = 0;

    bool player_death_explosion = false;
    int death_explosion_timer = 0;
    std::vector<Particle> death_explosion_particles;
};

}  // namespace astravex
