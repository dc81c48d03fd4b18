#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/removal.hpp"
#include "platform/keyboard.hpp"
#include "platform/random.hpp"
#include "play/run.hpp"
#include "play/spawning.hpp"
#include "play/stage.hpp"

namespace astravex {

namespace {

constexpr int GAMEPAD_STEP = 5;

constexpr int SLOWEST_SPAWN_INTERVAL = 90;
constexpr int FASTEST_SPAWN_INTERVAL = 30;
constexpr double SCORE_PER_SAVED_FRAME = 50;
constexpr double BEAT_SPAWN_SPEEDUP = 0.5;  // at the beat's peak enemies come 1.5 times as often
constexpr int ENEMY_SPAWN_X = REF_WIDTH + 40;
constexpr int ENEMY_SPAWN_MAX_Y = REF_HEIGHT - 40;

constexpr int POWERUP_SPAWN_INTERVAL = 450;
constexpr int POWERUP_SPAWN_X = REF_WIDTH + 30;
constexpr int POWERUP_SPAWN_MIN_Y = 50;
constexpr int POWERUP_SPAWN_MAX_Y = REF_HEIGHT - 80;

constexpr int MISSILE_VOLLEY_INTERVAL = 60;
constexpr int MISSILE_PAIR_OFFSET = 5;    // the pair leaves this far above and below mid-height
constexpr int MISSILE_OUTER_OFFSET = 15;  // the extra launchers sit this far outside the ship

// Enemies and power-ups leave the field only by the left edge; weaving off the top or
// bottom is a detour, not an exit.
constexpr double LEFT_EXIT_X = -50;

struct Directions {
    bool up = false, down = false, left = false, right = false;
};

// The hat and the stick each name at most one direction, preferring up, down, left, right.
Directions first_direction(bool up, bool down, bool left, bool right) {
    Directions d;
    if (up)
        d.up = true;
    else if (down)
        d.down = true;
    else if (left)
        d.left = true;
    else if (right)
        d.right = true;
    return d;
}

// A direction named by both the hat and the stick moves the ship once, not twice.
void move_by_gamepad(const Controls& controls, Player& ship) {
    const auto [hat_x, hat_y] = controls.check_gamepad_hat();
    const double stick_x = controls.check_gamepad_axis(0);
    const double stick_y = controls.check_gamepad_axis(1);
    const double dead = controls.gamepad_axis_deadzone;
    const Directions hat = first_direction(hat_y == 1, hat_y == -1, hat_x == -1, hat_x == 1);
    const Directions stick = first_direction(stick_y<-dead, stick_y> dead, stick_x<-dead, stick_x> dead);

    if ((hat.up || stick.up) && ship.y > 0) ship.y -= GAMEPAD_STEP;
    if ((hat.down || stick.down) && ship.y < REF_HEIGHT - ship.height) ship.y += GAMEPAD_STEP;
    if ((hat.left || stick.left) && ship.x > 0) ship.x -= GAMEPAD_STEP;
    if ((hat.right || stick.right) && ship.x < REF_WIDTH - ship.width) ship.x += GAMEPAD_STEP;
}

// Space and a gamepad button each try a shot; the ship's cooldown lets at most one through.
void auto_fire(const Context& ctx, const KeyState& keys) {
    if (!ctx.run_state.bought.auto_fire) return;
    if (keys.held(Key::Space)) ctx.player->shoot(ctx.run_state.bought.fire_bullets);
    if (ctx.controls.gamepad && ctx.controls.check_gamepad_button_pressed())
        ctx.player->shoot(ctx.run_state.bought.fire_bullets);
}

void spawn_enemy(PlayField& field, const Context& ctx, Run& run) {
    field.enemy_spawn_timer += 1;
    if (field.enemy_spawn_timer <= enemy_spawn_interval(ctx.run_state.score, ctx.beat.beat_pulse)) return;
    const int y = rand_int(0, ENEMY_SPAWN_MAX_Y);
    field.enemies.emplace_back(run.next_enemy_id(), ENEMY_SPAWN_X, y, ctx.sound, ctx.run_state.current_stage);
    field.enemy_spawn_timer = 0;
}

void spawn_power_up(PlayField& field) {
    field.powerup_spawn_timer += 1;
    if (field.powerup_spawn_timer <= POWERUP_SPAWN_INTERVAL) return;
    const int y = rand_int(POWERUP_SPAWN_MIN_Y, POWERUP_SPAWN_MAX_Y);
    field.powerups.emplace_back(POWERUP_SPAWN_X, y, choice(std::span<const PowerUpKind>(POWER_UP_KINDS)));
    field.powerup_spawn_timer = 0;
}

// Every live enemy in list order, then the boss while there is one.
std::vector<MissileTarget> current_targets(const Stage& stage) {
    std::vector<MissileTarget> targets = missile_targets(stage.field().enemies);
    if (const auto& boss = stage.battle().boss)
        targets.push_back({BOSS_TARGET_ID, boss->x, boss->y, boss->width, boss->height});
    return targets;
}

// Without a target the counter stays above the interval, so the volley leaves on the
// first frame that has one.
void launch_missile_volley(Stage& stage) {
    const RunState& run = stage.context().run_state;
    PlayField& field = stage.field();
    if (!run.bought.missiles) return;
    field.missile_spawn_timer += 1;
    if (field.missile_spawn_timer <= MISSILE_VOLLEY_INTERVAL) return;
    const Player& ship = stage.context().ship();
    const std::vector<int> ids = volley_targets(current_targets(stage), ship.x, ship.y);
    if (ids.empty()) return;

    // The n-th nearest target, or the nearest when there are fewer.
    auto nth = [&](size_t n) { return ids[n < ids.size() ? n : 0]; };
    const double launch_x = ship.x + ship.width;
    const int middle = ship.y + ship.height / 2;
    field.missiles.emplace_back(launch_x, middle - MISSILE_PAIR_OFFSET, nth(0));
    field.missiles.emplace_back(launch_x, middle + MISSILE_PAIR_OFFSET, nth(1));
    if (run.bought.top_missile) field.missiles.emplace_back(launch_x, ship.y - MISSILE_OUTER_OFFSET, nth(2));
    if (run.bought.bottom_missile)
        field.missiles.emplace_back(launch_x, ship.y + ship.height + MISSILE_OUTER_OFFSET, nth(3));
    field.missile_spawn_timer = 0;
}

void fly_missiles(Stage& stage) {
    const std::vector<MissileTarget> targets = current_targets(stage);
    for (Missile& missile : stage.field().missiles)
        if (!missile.update(targets)) missile.removed = true;
    sweep_removed(stage.field().missiles);
}

// Enemies (with their bullets) and power-ups move on and leave by the left edge.
template <class Drifter>
void drift(std::vector<Drifter>& list) {
    for (Drifter& item : list) {
        item.update();
        if (item.x < LEFT_EXIT_X) item.removed = true;
    }
    sweep_removed(list);
}

template <class Effect>
void age_effects(std::vector<Effect>& list) {
    for (Effect& effect : list) effect.update();
    std::erase_if(list, [](const Effect& effect) { return effect.is_dead(); });
}

void age_floating_texts(PlayField& field) {
    for (CelebrationText& text : field.celebration_texts) text.update();
    std::erase_if(field.celebration_texts,
                  [](const CelebrationText& text) { return text.timer >= text.max_timer; });

    if (!field.collision_combo_text) return;
    field.collision_combo_text->update();
    field.collision_combo_timer += 1;
    if (field.collision_combo_timer >= field.collision_combo_text->max_timer) {
        field.collision_combo_text.reset();
        field.collision_combo_timer = 0;
    }
}

// The clock freezes at the moment of death, so the explosion shows the time it happened.
void start_player_death(Stage& stage) {
    StageClock& clock = stage.clock();
    if (!clock.timer_paused) {
        clock.pause_time = stage.context().time.seconds() - clock.game_start_time;
        clock.timer_paused = true;
    }
    stage.field().player_death_explosion = true;
    stage.field().death_explosion_timer = 0;
    stage.create_massive_player_explosion();
    stage.context().ship().visible = false;
}

}  // namespace

int enemy_spawn_interval(long long score, double beat_pulse) {
    const long long saved =
        static_cast<long long>(std::floor(static_cast<double>(score) / SCORE_PER_SAVED_FRAME));
    const long long base = std::max<long long>(FASTEST_SPAWN_INTERVAL, SLOWEST_SPAWN_INTERVAL - saved);
    return static_cast<int>(static_cast<double>(base) / (1 + beat_pulse * BEAT_SPAWN_SPEEDUP));
}

std::vector<int> volley_targets(std::vector<MissileTarget> targets, double ship_x, double ship_y) {
    auto distance = [&](const MissileTarget& t) { return std::hypot(t.x - ship_x, t.y - ship_y); };
    std::stable_sort(targets.begin(), targets.end(), [&](const MissileTarget& a, const MissileTarget& b) {
        return distance(a) < distance(b);
    });
    std::vector<int> ids;
    ids.reserve(targets.size());
    for (const MissileTarget& t : targets) ids.push_back(t.id);
    return ids;
}

// Spawns move in the same frame; whatever the collisions or the boss battle create
// first moves in the next.
void Stage::update_game() {
    const KeyState keys = read_keys();
    ctx_.player->move(keys);
    if (ctx_.controls.gamepad) move_by_gamepad(ctx_.controls, ctx_.ship());
    ctx_.player->update();
    auto_fire(ctx_, keys);
    update_rhythm_effects();
    age_effects(field_.explosion_effects);
    for (Star& star : ctx_.sky.game_stars) star.update();

    if (!battle_.boss_battle_active) {
        spawn_enemy(field_, ctx_, run_);
        spawn_power_up(field_);
    }
    launch_missile_volley(*this);
    fly_missiles(*this);
    drift(field_.enemies);
    drift(field_.powerups);
    age_floating_texts(field_);
    age_effects(field_.particles);

    if (battle_.boss_battle_active) update_boss_battle();
    // Tested again: the battle may have ended just now, and then the ordinary rules apply.
    if (!battle_.boss_battle_active) check_collisions();
    if (ctx_.player->health <= 0) start_player_death(*this);
}

}  // namespace astravex
