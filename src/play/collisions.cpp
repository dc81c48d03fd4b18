/*
 * Settles one frame of contact between the ship, its bullets and missiles, the enemies and their
 * bullets, and the power-ups. Stage::check_collisions runs one pass per kind of contact, and the
 * passes work on the lists held by the stage's field and the player. Bullets, missiles, enemies
 * and power-ups that are used up are only marked removed and swept later, so references into the
 * lists hold while a pass walks them. Damage and points are dealt by the passes and their helpers,
 * while sparks, blasts, sounds and shakes come from constant Feedback tables played by
 * give_feedback.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "core/constants.hpp"
#include "core/geometry.hpp"
#include "core/removal.hpp"
#include "platform/random.hpp"
#include "play/run.hpp"
#include "play/stage.hpp"

namespace astravex {

namespace {

// Three times what an ordinary bullet deals in player_bullets_against_enemies.
constexpr double MISSILE_DAMAGE_TO_ENEMY = 3;
constexpr int ENEMY_BULLET_DAMAGE = 10;
constexpr int RAM_DAMAGE = 20;
// An enemy rams as a solid block of its box's size, whatever its drawing looks like.
constexpr int RAM_BLOCK_SIZE = 40;
// Offset of the combo count from the rammed enemy's centre; screen y points down, so the negative
// value below lifts it.
constexpr int COMBO_TEXT_DX = 50;
constexpr int COMBO_TEXT_DY = -30;
constexpr int COMBO_EVERY = 5;  // after the first three rams, every fifth is shown
constexpr int COMBO_FIRST_RUN = 3;
constexpr int DESIGN_NAME_RISE = 20;

// The size is spelled out, so it must change with the list: too small will not compile, too large
// leaves empty strings for choice to pick.
const std::array<std::string, 12> PRAISE_TEXTS{
    "OH YEAH!",       "WOO!",       "AWESOME!",  "NICE!",       "BOOM!",        "SMASH!",
    "RAMMING SPEED!", "TAKE THAT!", "YEAH BOY!", "INCREDIBLE!", "UNSTOPPABLE!", "CRUSHING IT!",
};

struct Burst {
    int count;
    Color color;
};
struct Blast {
    ExplosionKind kind;
    double scale;
};
struct Shake {
    double intensity, seconds;
};
// What the player sees, hears and feels for one kind of hit.
struct Feedback {
    std::optional<Burst> burst;
    std::optional<Blast> blast;
    SoundId sound;
    double volume;
    std::optional<Shake> shake;
};

// Values follow the field order burst, blast, sound, volume, shake; {} leaves that part out.
const Feedback BULLET_HIT{Burst{10, YELLOW}, {}, SoundId::Hit, 0.4, {}};
const Feedback BULLET_KILL{{}, Blast{ExplosionKind::Enemy, 1.0}, SoundId::Explosion, 0.6, Shake{5, 0.2}};
const Feedback MISSILE_HIT{Burst{15, YELLOW}, {}, SoundId::Explosion, 0.5, {}};
const Feedback MISSILE_KILL{{}, Blast{ExplosionKind::Enemy, 1.5}, SoundId::Explosion, 0.8, Shake{8, 0.3}};
const Feedback SHIP_HIT{Burst{8, RED}, {}, SoundId::Hit, 0.5, Shake{8, 0.3}};
const Feedback SAFE_RAM{{}, Blast{ExplosionKind::Enemy, 1.0}, SoundId::Explosion, 0.6, Shake{5, 0.2}};
const Feedback HARD_RAM{{}, Blast{ExplosionKind::Player, 1.5}, SoundId::Explosion, 0.8, Shake{15, 0.5}};
const Feedback POWER_UP_TAKEN{Burst{12, WHITE}, {}, SoundId::Powerup, 0.6, {}};

struct Box {
    double x, y, w, h;
};

template <class Thing>
Box box_of(const Thing& thing) {
    return {static_cast<double>(thing.x), static_cast<double>(thing.y), static_cast<double>(thing.width),
            static_cast<double>(thing.height)};
}

using Point = std::pair<double, double>;

// Where width or height is an integer the half is truncated: a width of 41 puts the centre 20 from
// the left edge.
template <class Thing>
Point centre_of(const Thing& thing) {
    return {thing.x + thing.width / 2, thing.y + thing.height / 2};
}

void give_feedback(Stage& stage, const Feedback& feedback, Point at) {
    const auto [x, y] = at;
    if (feedback.burst) stage.create_explosion(x, y, feedback.burst->color, feedback.burst->count);
    if (feedback.blast)
        stage.field().explosion_effects.emplace_back(x, y, feedback.blast->kind, feedback.blast->scale);
    stage.context().sound.play_sound(feedback.sound, feedback.volume);
    if (feedback.shake)
        stage.context().camera_fx.trigger_shake(feedback.shake->intensity, feedback.shake->seconds);
}

// A shot lands on an enemy: damage, the hit's feedback, and the kill's when it was the last.
void strike(Stage& stage, Enemy& enemy, double damage, KillBy by, const Feedback& hit, const Feedback& kill) {
    enemy.take_damage(damage);
    give_feedback(stage, hit, centre_of(enemy));
    // Health of exactly zero is already a kill.
    if (enemy.health > 0) return;
    // Marked, not erased: the points and the kill's feedback below still read this enemy, and
    // erasing it would shift the list under the reference.
    enemy.removed = true;
    stage.run().add_points(enemy.kill_points(by, stage.context().run_state.current_stage));
    give_feedback(stage, kill, centre_of(enemy));
}

// The first live enemy in list order whose box overlaps, or nothing.
Enemy* first_enemy_hit(std::vector<Enemy>& enemies, const Box& shot) {
    const auto hit = std::find_if(enemies.begin(), enemies.end(),
                                  [&](const Enemy& e) { return !e.removed && overlap(shot, box_of(e)); });
    // Points into the vector itself, so it holds only until enemies are added or swept.
    return hit == enemies.end() ? nullptr : &*hit;
}

void player_bullets_against_enemies(Stage& stage) {
    for (Bullet& bullet : stage.context().player->bullets) {
        // Searched afresh for every bullet, so of two bullets over an enemy with 1 health the
        // first kills it and the second flies on, unless another live enemy overlaps it.
        Enemy* enemy = first_enemy_hit(stage.field().enemies, box_of(bullet));
        if (!enemy) continue;
        bullet.removed = true;
        const double damage = bullet.is_fire_bullet ? FIRE_BULLET_DAMAGE : 1.0;
        strike(stage, *enemy, damage, KillBy::Bullet, BULLET_HIT, BULLET_KILL);
    }
    sweep_removed(stage.context().player->bullets);
}

// Missiles hit on whole pixels: their own rectangle against the enemy's truncated box.
void missiles_against_enemies(Stage& stage) {
    for (Missile& missile : stage.field().missiles) {
        const Rect r = missile.get_rect();
        const Box shot{static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w),
                       static_cast<double>(r.h)};
        const auto hit =
            std::find_if(stage.field().enemies.begin(), stage.field().enemies.end(), [&](const Enemy& e) {
                // Truncation goes toward zero: 10.9 becomes 10, and -0.5 becomes 0 rather than -1.
                const Box whole{std::trunc(e.x), std::trunc(e.y), static_cast<double>(e.width),
                                static_cast<double>(e.height)};
                return !e.removed && overlap(shot, whole);
            });
        if (hit == stage.field().enemies.end()) continue;
        missile.removed = true;
        strike(stage, *hit, MISSILE_DAMAGE_TO_ENEMY, KillBy::Missile, MISSILE_HIT, MISSILE_KILL);
    }
    sweep_removed(stage.field().missiles);
}

// Each enemy lands at most one bullet a frame; an invulnerable ship lets them fly through.
void enemy_bullets_against_ship(Stage& stage) {
    Player& ship = stage.context().ship();
    if (ship.invulnerable) return;
    for (Enemy& enemy : stage.field().enemies) {
        // Enemies shot down earlier in this frame are still in the list; their bullets must not
        // hurt the ship.
        if (enemy.removed) continue;
        const auto hit = std::find_if(enemy.bullets.begin(), enemy.bullets.end(),
                                      [&](const Bullet& b) { return overlap(box_of(b), box_of(ship)); });
        if (hit == enemy.bullets.end()) continue;
        // Erasing at once is fine here because the loop walks enemies, not bullets, and the
        // iterator is not used again.
        enemy.bullets.erase(hit);
        // Hits from different enemies add up within a frame: two enemies landing one bullet each
        // cost 20.
        ship.health -= ENEMY_BULLET_DAMAGE;
        give_feedback(stage, SHIP_HIT, ship.center());
    }
}

// With a sprite the ship's own shape decides; the drawn looks fall back to its box.
bool touches_ship(const Player& ship, const Enemy& enemy) {
    if (ship.ship_sprite && ship.ship_mask) {
        // Built on the first call and shared by later ones, since the block is the same for every
        // enemy.
        static const Mask block(RAM_BLOCK_SIZE, RAM_BLOCK_SIZE, true);
        // The block's top-left corner relative to the ship's, cut to whole pixels: an enemy at x
        // 130.7 and a ship at 100 give 30.
        return ship.ship_mask->overlap(block, static_cast<int>(enemy.x - ship.x),
                                       static_cast<int>(enemy.y - ship.y));
    }
    return overlap(box_of(enemy), box_of(ship));
}

// Shows rams 1, 2, 3, 5, 10, 15 and so on; 4 is skipped.
bool is_combo_milestone(int rams) { return rams <= COMBO_FIRST_RUN || rams % COMBO_EVERY == 0; }

// A ram always destroys and scores; only a vulnerable ship pays for it.
void ram(Stage& stage, Enemy& enemy) {
    Player& ship = stage.context().ship();
    PlayField& field = stage.field();
    const auto centre = centre_of(enemy);
    enemy.removed = true;
    // Points are worked out before count_ram is called below, so the total passed here is read
    // before this ram is reported to the run.
    stage.run().add_points(enemy.kill_points(KillBy::Ram, stage.context().run_state.current_stage,
                                             stage.context().run_state.total_invincible_kills));
    if (ship.invulnerable) {
        give_feedback(stage, SAFE_RAM, centre);
    } else {
        ship.health -= RAM_DAMAGE;
        give_feedback(stage, HARD_RAM, centre);
    }
    stage.run().count_ram();
    // Raised for a vulnerable ship too, and before the milestone test, so the first ram of a stage
    // counts as 1.
    field.stage_invincible_kills += 1;
    field.celebration_texts.emplace_back(centre.first, centre.second,
                                         choice(std::span<const std::string>(PRAISE_TEXTS)));
    if (is_combo_milestone(field.stage_invincible_kills)) {
        // Replaces a combo text still showing; the timer restarts with it so the new one does not
        // inherit the old one's elapsed time.
        field.collision_combo_text.emplace(centre.first + COMBO_TEXT_DX, centre.second + COMBO_TEXT_DY,
                                           field.stage_invincible_kills);
        field.collision_combo_timer = 0;
    }
}

// Several enemies can ram in one frame, and a vulnerable ship pays for each: three cost 60.
void ramming(Stage& stage) {
    for (Enemy& enemy : stage.field().enemies)
        if (!enemy.removed && touches_ship(stage.context().ship(), enemy)) ram(stage, enemy);
}

void power_ups(Stage& stage) {
    Player& ship = stage.context().ship();
    for (PowerUp& power_up : stage.field().powerups) {
        if (!overlap(box_of(power_up), box_of(ship))) continue;
        power_up.removed = true;
        // Holds a name only when there is a design to announce; otherwise the pick-up gives just
        // its feedback.
        const std::optional<std::string> design = ship.activate_power_up(power_up.power_type);
        give_feedback(stage, POWER_UP_TAKEN, centre_of(power_up));
        if (design) stage.announce_design(*design);
    }
    sweep_removed(stage.field().powerups);
}

}  // namespace

// The name rises from the middle of the ship's top edge, 20 pixels above it.
void Stage::announce_design(std::string name) {
    const Player& ship = ctx_.ship();
    field_.celebration_texts.emplace_back(ship.x + ship.width / 2, ship.y - DESIGN_NAME_RISE,
                                          std::move(name));
}

// The rules run in this order, and what one removes is gone for those that follow.
void Stage::check_collisions() {
    player_bullets_against_enemies(*this);
    missiles_against_enemies(*this);
    enemy_bullets_against_ship(*this);
    ramming(*this);
    // Enemies are swept once, after the last pass that walks them; the earlier passes rely on the
    // removed mark instead.
    sweep_removed(field_.enemies);
    power_ups(*this);
}

}  // namespace astravex
