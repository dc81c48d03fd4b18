/*
 * Runs the player's ship apart from its drawing: loading the sprite, moving, firing, and counting
 * down power-ups. move and shoot act on input and add exhaust particles and bullets to the ship's
 * own lists; update then advances those lists, drops what is finished and steps the timers. All
 * durations are counted in calls to update, so the cooldown and the power-ups run out only while
 * it is being called. The box size set by the constructor feeds the clamping, the muzzle position
 * and the centre.
 */
#include "entities/player.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/assets.hpp"
#include "core/constants.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"

namespace astravex {
namespace {

constexpr int SPRITE_WIDTH = 76;  // every sprite is scaled to this width; its aspect sets the height
constexpr int FALLBACK_SIZE = 50;

constexpr int EXHAUST_PUFFS = 2;
constexpr double EXHAUST_BACK_OFFSET = 15.0;
constexpr int EXHAUST_JITTER = 8;
constexpr double EXHAUST_SPEED = 2.5;
constexpr double EXHAUST_SPREAD = 0.8;
constexpr int EXHAUST_LIFE = 35;

constexpr Color FIRE_SHOT_COLOR{255, 50, 0};
constexpr double FIRE_SHOT_SPEED = 16;
constexpr double LASER_SHOT_SPEED = 15;
constexpr int LASER_COOLDOWN = 8;
constexpr int LASER_EDGE_INSET = 10;  // each beam leaves 10 pixels inside the box's top or bottom
constexpr int SPREAD_COOLDOWN = 12;
constexpr int SPREAD_STEP_Y = 5;
constexpr std::array<double, 5> SPREAD_ANGLES{-0.4, -0.2, 0.0, 0.2, 0.4};
constexpr double SHOT_VOLUME = 0.3;

constexpr int BULLET_EXIT_MARGIN_X = 10;

constexpr int INVULNERABILITY_FRAMES = 300;
constexpr int SPREAD_SHOT_FRAMES = 600;

constexpr std::array<const char*, SHIP_DESIGN_COUNT> DESIGN_NAMES{
    "HEXAGON FIGHTER", "DELTA WING ARROW", "X-WING FIGHTER",   "STEALTH BOMBER",
    "VIPER FIGHTER",   "STARFURY SPINNER", "NEON VECTOR SHIP",
};
constexpr const char* SPRITE_NAME = "COSMIC SPRITE";

// Counts a timer down and clears its flag on the frame it runs out; a flag whose timer
// is already 0 is left alone.
void tick_timer(int& timer, bool& flag) {
    if (timer <= 0) return;
    --timer;
    // Cleared only on the step from 1 to 0: a timer set to 300 keeps its flag through 299 calls
    // and drops it on the 300th.
    if (timer == 0) flag = false;
}

// Steps the look through sprite, 0, 1, ... 6 and back to the sprite, announcing the new one.
std::string step_ship_design(std::optional<int>& design) {
    if (!design) {
        design = 0;
    } else if (*design == SHIP_DESIGN_COUNT - 1) {
        design.reset();
        say("Ship Changed: PNG Sprite (Default)");
        return SPRITE_NAME;
    } else {
        ++*design;
    }
    // The index is in range as long as the design was 0 to 6 on entry: nothing became 0, 6 has
    // already returned, and the rest moved up by one.
    const char* name = DESIGN_NAMES[static_cast<size_t>(*design)];
    say("Ship Changed: Design ", *design, " - ", name);
    return name;
}

}  // namespace

// An index outside the table throws std::out_of_range here, because at() checks it.
const char* ship_design_name(std::optional<int> design) {
    return design ? DESIGN_NAMES.at(static_cast<size_t>(*design)) : SPRITE_NAME;
}

// Keeps a pointer to the sound player, which must therefore outlive the ship. If the image fails
// to load, the ship gets a 50 by 50 box with no sprite and no mask, and draw falls back to a dart.
Player::Player(int x_, int y_, SoundPlayer& sound_manager_) : x(x_), y(y_), sound_manager(&sound_manager_) {
    std::string error;
    std::optional<Surface> source = load_image(resource_path(SHIP_SPRITE_PATH), &error);
    if (!source) {
        say("Could not load ship sprite: ", error);
        width = height = FALLBACK_SIZE;
        return;
    }
    // The aspect ratio is kept and the height truncated: a 300 by 200 image becomes 76 by 50.
    const int scaled_height =
        static_cast<int>(source->height() * static_cast<double>(SPRITE_WIDTH) / source->width());
    ship_sprite = scale(*source, SPRITE_WIDTH, scaled_height);
    width = ship_sprite->width();
    height = ship_sprite->height();
    // Built from the scaled sprite, so the mask matches the ship's box pixel for pixel.
    ship_mask = Mask::from_surface(*ship_sprite);
    say("Ship sprite loaded successfully: ", width, "x", height);
}

// Zero frames makes revive switch the shield off. A running spread shot, the cooldown and the
// chosen look all carry over.
void Player::start_stage(int at_x, int at_y) {
    revive(at_x, at_y, 0);
    bullets.clear();
}

void Player::revive(int at_x, int at_y, int frames) {
    x = at_x;
    y = at_y;
    health = max_health;
    visible = true;
    invulnerable = frames > 0;
    invulnerable_timer = frames;
}

void Player::move(const KeyState& keys) {
    const bool left = keys.held(Key::Left) || keys.held(Key::A);
    const bool right = keys.held(Key::Right) || keys.held(Key::D);
    const bool up = keys.held(Key::Up) || keys.held(Key::W);
    const bool down = keys.held(Key::Down) || keys.held(Key::S);
    if (left) x -= speed;
    if (right) x += speed;
    if (up) y -= speed;
    if (down) y += speed;
    // Clamping to the field less the ship's own size keeps the whole box on screen; it needs a box
    // no larger than the field.
    x = std::clamp(x, 0, REF_WIDTH - width);
    y = std::clamp(y, 0, REF_HEIGHT - height);

    // Thrust follows the keys and not the distance covered, so a ship pressed against an edge
    // still gives off exhaust.
    const int mx = (right ? 1 : 0) - (left ? 1 : 0);
    const int my = (down ? 1 : 0) - (up ? 1 : 0);
    if (mx == 0 && my == 0) return;  // opposite keys cancel: no thrust, no exhaust
    const auto [cx, cy] = center();
    for (int puff = 0; puff < EXHAUST_PUFFS; ++puff) {
        // Drawn into named values one by one because the order in which call arguments are
        // evaluated is not fixed, and a seeded sequence would otherwise vary.
        const int jitter_x = rand_int(-EXHAUST_JITTER, EXHAUST_JITTER);
        const int jitter_y = rand_int(-EXHAUST_JITTER, EXHAUST_JITTER);
        const double spread_x = rand_real(-EXHAUST_SPREAD, EXHAUST_SPREAD);
        const double spread_y = rand_real(-EXHAUST_SPREAD, EXHAUST_SPREAD);
        // Puffs start 15 pixels from the centre on the side away from the motion and drift further
        // that way: flying right gives an x offset of -15 and a speed near -2.5.
        engine_particles.emplace_back(
            cx - EXHAUST_BACK_OFFSET * mx + jitter_x, cy - EXHAUST_BACK_OFFSET * my + jitter_y, CYAN,
            -EXHAUST_SPEED * mx + spread_x, -EXHAUST_SPEED * my + spread_y, EXHAUST_LIFE);
    }
}

// Fires one volley if the cooldown has run out, and otherwise does nothing. The damage upgrade
// changes colour, speed and the bullet's fire flag, but not the cooldown.
void Player::shoot(bool damage_upgrade) {
    if (shoot_cooldown > 0) return;
    const Color color = damage_upgrade ? FIRE_SHOT_COLOR : YELLOW;
    const double shot_speed = damage_upgrade ? FIRE_SHOT_SPEED : LASER_SHOT_SPEED;
    auto fire = [&](int bx, int by, double angle) {
        // The reference is good only until the next emplace_back, which may move the bullets, so
        // each one is finished before another is added.
        Bullet& bullet = bullets.emplace_back(bx, by, shot_speed, color);
        bullet.velocity_x = shot_speed * std::cos(angle);
        bullet.velocity_y = shot_speed * std::sin(angle);
        bullet.is_fire_bullet = damage_upgrade;
    };
    const int muzzle_x = x + width;
    if (spread_shot) {
        // The middle shot leaves level from the centre and the others step out by 5 pixels and 0.2
        // radians: the first starts 10 pixels up at -0.4, climbing at about 5.8 per update at
        // speed 15.
        const int middle = static_cast<int>(SPREAD_ANGLES.size()) / 2;
        for (int i = 0; i < static_cast<int>(SPREAD_ANGLES.size()); ++i)
            fire(muzzle_x, y + height / 2 + (i - middle) * SPREAD_STEP_Y,
                 SPREAD_ANGLES[static_cast<size_t>(i)]);
        shoot_cooldown = SPREAD_COOLDOWN;
    } else {
        fire(muzzle_x, y + LASER_EDGE_INSET, 0.0);
        fire(muzzle_x, y + height - LASER_EDGE_INSET, 0.0);
        shoot_cooldown = LASER_COOLDOWN;
    }
    // Played once per volley, however many bullets it holds.
    sound_manager->play_sound(SoundId::PlayerShoot, SHOT_VOLUME);
}

void Player::update() {
    if (shoot_cooldown > 0) --shoot_cooldown;
    const auto [cx, cy] = center();
    trail.add_point(cx, cy);
    tick_timer(invulnerable_timer, invulnerable);
    tick_timer(spread_shot_timer, spread_shot);

    for (auto& bullet : bullets) bullet.update();
    // There is no test for the left edge, since shoot aims within 0.4 radians of straight right
    // and so gives each bullet a rightward velocity.
    std::erase_if(bullets, [](const Bullet& b) {
        return b.x > REF_WIDTH + BULLET_EXIT_MARGIN_X || b.y < 0 || b.y > REF_HEIGHT;
    });
    for (auto& particle : engine_particles) particle.update();
    std::erase_if(engine_particles, [](const Particle& p) { return p.is_dead(); });
}

// Picking up a timed kind again restarts its timer at the full length and does not add to what was
// left.
std::optional<std::string> Player::activate_power_up(PowerUpKind power_type) {
    switch (power_type) {
        case PowerUpKind::Health:
            health = max_health;
            break;
        case PowerUpKind::Invulnerability:
            invulnerable = true;
            invulnerable_timer = INVULNERABILITY_FRAMES;
            health = BASE_MAX_HEALTH;  // the shield refills to the base health, not the shop's maximum
            break;
        case PowerUpKind::SpreadShot:
            spread_shot = true;
            spread_shot_timer = SPREAD_SHOT_FRAMES;
            break;
        case PowerUpKind::ShipChange:
            return step_ship_design(ship_design);
    }
    return std::nullopt;
}

}  // namespace astravex
