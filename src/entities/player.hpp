#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sounds.hpp"
#include "effects/particle.hpp"
#include "effects/trail_effect.hpp"
#include "entities/bullet.hpp"
#include "entities/power_up.hpp"
#include "platform/keyboard.hpp"
#include "platform/mask.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A new ship's health and its ceiling before any upgrade.
constexpr int BASE_MAX_HEALTH = 100;

// The names of the ship's looks: designs 0..6, then the sprite.
constexpr int SHIP_DESIGN_COUNT = 7;
const char* ship_design_name(std::optional<int> design);

// The ship the user flies: position, health, its bullets, exhaust and trail, the timed
// power-ups and the choice of look.
class Player {
public:
    Player(int x, int y, SoundPlayer& sound_manager);

    // A stage's start: at (x, y), whole and seen, with no shots in flight and no shield.
    void start_stage(int at_x, int at_y);
    // A continue: at (x, y), whole and seen, shielded for `frames`; its shots fly on.
    void revive(int at_x, int at_y, int frames);

    void move(const KeyState& keys);
    void shoot(bool damage_upgrade = false);
    void update();
    // Answers the new look's name for a ship change, nothing for the other kinds.
    std::optional<std::string> activate_power_up(PowerUpKind power_type);

    // The looks flash, swell and spin with the game's time, `now_ms`.
    void draw(Surface& screen, uint64_t now_ms) const;
    void draw_vectorial_ship(Surface& screen, double x, double y, double width, double height,
                             uint64_t now_ms, double scale_factor = 1.0) const;
    std::pair<Color, Color> get_ship_colors(uint64_t now_ms) const;

    std::pair<int, int> center() const { return {x + width / 2, y + height / 2}; }

    int x, y;
    int width = 50, height = 50;
    int speed = 6;
    std::vector<Bullet> bullets;
    int health = BASE_MAX_HEALTH;
    int max_health = BASE_MAX_HEALTH;
    std::vector<Particle> engine_particles;
    int shoot_cooldown = 0;
    SoundPlayer* sound_manager;
    bool invulnerable = false;
    int invulnerable_timer = 0;
    bool spread_shot = false;
    int spread_shot_timer = 0;
    bool visible = true;
    std::optional<int> ship_design;  // nothing: the sprite look
    TrailEffect trail{15};
    std::optional<Surface> ship_sprite;
    std::optional<Mask> ship_mask;
};

}  // namespace astravex
