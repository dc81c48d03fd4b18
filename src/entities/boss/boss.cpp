/*
 * Runs a boss from its entry to its defeat. The constructor sets health by stage and loads a
 * sprite, from which the hit mask, the red flash image and the muzzle points are all derived. Each
 * update call is one frame: entry, phase, movement, attacks, then bullets and particles, with the
 * timers counted in such calls. take_damage only lowers health and throws sparks; the next update
 * turns the lower health into a new phase, which sets the pace of movement and fire.
 */
#include "entities/boss/boss.hpp"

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

constexpr const char* FALLBACK_SPRITE = "assets/boss.png";
constexpr int BASE_HEALTH = 200;
constexpr int HEALTH_PER_STAGE = 100;

// The mask keeps half-transparent pixels; a muzzle needs a pixel just above half.
constexpr int MASK_ALPHA_THRESHOLD = 127;
// The comparison is strictly greater, so 129 is the lowest alpha that counts as a muzzle.
constexpr int MUZZLE_ALPHA_THRESHOLD = 128;
constexpr int EDGE_ROWS = 20;   // rows sampled on column 0
constexpr int INSET_ROWS = 15;  // rows sampled on each inset column
constexpr int LAST_INSET_COLUMN = 4;

constexpr int ENTRY_STOP_FROM_RIGHT = 500;  // the entry ends with the left edge at 524
constexpr double ENTRY_SPEED = 3;
constexpr int BOX_LEFT_FROM_RIGHT = 550;
constexpr int BOX_RIGHT_FROM_RIGHT = 300;  // lets the right 150 pixels hang off the canvas
constexpr int BOX_MARGIN_Y = 80;
constexpr double EASING = 0.1;
constexpr double FLOAT_AMPLITUDE = 1.5;
constexpr double FLOAT_RATE = 0.02;  // radians per movement frame

// Counted in frames and apart from the shots, so the pattern can change between any two of them.
constexpr int PATTERN_PERIOD = 300;

constexpr double FLASH_SECONDS = 0.2;
constexpr double FRAME_SECONDS = 1.0 / FPS;
constexpr int SPARKS_PER_DAMAGE = 3;
constexpr double SPARK_SPEED = 3;
constexpr int SPARK_LIFE = 30;
constexpr int EXHAUST_CHANCE = 3;  // one frame in three
constexpr int EXHAUST_JITTER_X = 20, EXHAUST_JITTER_Y = 10;
constexpr int EXHAUST_LIFE = 40;
constexpr double ROTATION_STEP = 2;  // degrees per frame
constexpr double PULSE_STEP = 0.1;

constexpr int FLASH_GREEN_BLUE = 100;  // of 255: a red tint over the sprite

// The sprite with green and blue dimmed, for the frames after a hit: made once with the
// sprite rather than on every flash frame.
Surface red_tint(const Surface& sprite) {
    Surface tinted = sprite.clone();
    for (int y = 0; y < tinted.height(); ++y) {
        uint32_t* row = tinted.row(y);
        for (int x = 0; x < tinted.width(); ++x) {
            Color c = unpack(row[x]);
            // Integer scaling: 255 becomes 100 and 200 becomes 78. Red and alpha keep their
            // values.
            c.g = static_cast<uint8_t>(c.g * FLASH_GREEN_BLUE / 255);
            c.b = static_cast<uint8_t>(c.b * FLASH_GREEN_BLUE / 255);
            row[x] = pack(c);
        }
    }
    return tinted;
}

// Bullets live this far past the canvas so the rings can curl back in view.
constexpr int BULLET_MARGIN = 50;

// Both intervals count update calls, and speed is the longest step in pixels per call on each
// axis, before the floating motion is added.
struct PhaseTuning {
    double health_ratio;  // entered at or below this share of the maximum
    int goal_interval;
    double speed;
    int attack_interval;
    const char* message;
};
// Rows must stay in phase order with falling ratios, because update_phase searches from the last
// row back and takes the first one that fits.
constexpr std::array<PhaseTuning, 3> PHASES{{
    {1.0, 180, 1.5, 60, ""},
    {0.5, 120, 2.0, 40, "Boss entered DAMAGED phase!"},
    {0.25, 80, 2.5, 25, "Boss entered CRITICAL phase!"},
}};
// Phases count from 1, so only 1 to 3 are valid; the array access is not checked.
const PhaseTuning& tuning(int phase) { return PHASES[static_cast<size_t>(phase - 1)]; }

std::vector<SpawnPoint> default_spawn_points() {
    return {{0, Boss::HEIGHT / 4}, {0, Boss::HEIGHT / 2}, {0, 3 * Boss::HEIGHT / 4}};
}

// Every sampled row of one column whose pixel is opaque enough to fire from.
void scan_column(const Surface& sprite, int column, int rows, std::vector<SpawnPoint>& points) {
    // The maximum keeps the step from becoming 0 on a short sprite, which would make the loop
    // endless. Rounding down can give a few more samples than `rows`: a height of 350 with 20 rows
    // gives step 17 and 21 samples.
    const int step = std::max(1, sprite.height() / rows);
    for (int row = 0; row < sprite.height(); row += step)
        if (sprite.get_at(column, row).a > MUZZLE_ALPHA_THRESHOLD) points.push_back({column, row});
}

}  // namespace

// The result is never empty: a null sprite, or one with no opaque pixel in the sampled columns,
// gets the three default points.
std::vector<SpawnPoint> left_edge_spawn_points(const Surface* sprite) {
    if (!sprite) return default_spawn_points();
    std::vector<SpawnPoint> points;
    scan_column(*sprite, 0, EDGE_ROWS, points);
    // Moves inward only while nothing was found, so all points taken from a sprite share one
    // column.
    for (int column = 1; points.empty() && column <= LAST_INSET_COLUMN; ++column)
        scan_column(*sprite, column, INSET_ROWS, points);
    if (points.empty()) points = default_spawn_points();
    say("Boss: Found ", points.size(), " bullet spawn points on left edge");
    return points;
}

// Health starts at 200 and grows by 100 per stage, so stage 3 has 400. Members are initialised in
// the order the class declares them, so max_health must be declared before health and
// entry_target_x before target_x. Only the address of the sound player is kept, so it must outlive
// the boss's use of it.
Boss::Boss(double x_, double y_, SoundPlayer& sound_manager_, int stage_)
    : x(x_),
      y(y_),
      sound_manager(&sound_manager_),
      stage(stage_),
      max_health(BASE_HEALTH + (stage_ - 1) * HEALTH_PER_STAGE),
      health(max_health),
      entry_target_x(REF_WIDTH - ENTRY_STOP_FROM_RIGHT),
      target_x(entry_target_x),
      target_y(REF_HEIGHT / 2),
      movement_speed(tuning(1).speed),
      movement_change_interval(tuning(1).goal_interval),
      min_x(REF_WIDTH - BOX_LEFT_FROM_RIGHT),
      max_x(REF_WIDTH - BOX_RIGHT_FROM_RIGHT),
      min_y(BOX_MARGIN_Y),
      max_y(REF_HEIGHT - HEIGHT - BOX_MARGIN_Y) {
    const std::string own = "assets/boss_stage" + std::to_string(stage) + ".png";
    std::string error;
    if (load_sprite(own, error)) {
        say("Boss sprite loaded successfully: ", own);
    } else {
        say("Failed to load boss sprite for stage ", stage, ": ", error);
        if (load_sprite(FALLBACK_SPRITE, error))
            say("Boss sprite loaded successfully: ", FALLBACK_SPRITE, " (fallback)");
    }
    // use_sprite has already set the points if either image loaded; this covers a boss with no
    // image at all.
    if (!boss_image) bullet_spawn_points = left_edge_spawn_points(nullptr);
    say("Stage ", stage, " Boss created! Health: ", health);
}

// On failure it returns false before touching the sprite members, so the caller can try another
// file.
bool Boss::load_sprite(const std::string& filename, std::string& error) {
    std::optional<Surface> source = load_image(desktop_resource_path(filename), &error);
    if (!source) return false;
    use_sprite(*source);
    return true;
}

// Everything is derived from the scaled image, so mask and muzzle coordinates fit the boss's WIDTH
// by HEIGHT whatever the size of the file. original_image must be set before the tint is made from
// it.
void Boss::use_sprite(const Surface& sprite) {
    boss_image = scale(sprite, WIDTH, HEIGHT);
    original_image = boss_image->clone();
    flash_image = red_tint(*original_image);
    collision_mask = Mask::from_surface(*boss_image, MASK_ALPHA_THRESHOLD);
    bullet_spawn_points = left_edge_spawn_points(&*boss_image);
}

Rect Boss::get_rect() const { return {static_cast<int>(x), static_cast<int>(y), width, height}; }

void Boss::update() {
    if (entering) {
        // The last step may pass the target by less than 3 pixels, and the entry ends one call
        // later: x = 525 moves to 522, then the next call clears the flag and already runs
        // update_movement.
        if (x > entry_target_x) {
            x -= ENTRY_SPEED;
        } else {
            entering = false;
            say("Boss has entered the battlefield!");
        }
    }
    // Comes before movement and attacks so that a new phase's speed and intervals apply in the
    // same frame. The attack timers run during the entry as well.
    update_phase();
    if (!entering) update_movement();
    update_attacks();
    rotation += ROTATION_STEP;
    pulse_timer += PULSE_STEP;
    if (damage_flash_timer > 0) damage_flash_timer -= FRAME_SECONDS;
    update_bullets();
    update_particles();
}

void Boss::update_phase() {
    const double ratio = static_cast<double>(health) / max_health;
    // Walk from the most critical phase down, so a heavy blow can skip phase 2.
    for (int next = static_cast<int>(PHASES.size()); next > phase; --next) {
        // Stopping above the current phase means a phase is never left for a milder one. With 200
        // maximum health, a drop from 110 to 40 gives a ratio of 0.2 and goes straight from phase
        // 1 to 3, without the phase 2 message.
        if (ratio > tuning(next).health_ratio) continue;
        phase = next;
        movement_change_interval = tuning(phase).goal_interval;
        movement_speed = tuning(phase).speed;
        say(tuning(phase).message);
        return;
    }
}

void Boss::update_movement() {
    ++movement_timer;
    // A phase change does not reset this timer. If it stands at 150 when the interval falls from
    // 180 to 120, a new goal is picked in that same frame.
    if (++movement_change_timer >= movement_change_interval) {
        movement_change_timer = 0;
        target_x = rand_real(min_x, max_x);
        target_y = rand_real(min_y, max_y);
    }
    // Far from the goal the step is fixed; within one step it becomes a tenth of the gap, so the
    // boss slows down and does not overshoot. At speed 1.5, a gap of 10 moves 1.5 and a gap of 1
    // moves 0.1.
    auto approach = [this](double& position, double target) {
        const double d = target - position;
        if (std::abs(d) > movement_speed)
            position += d > 0 ? movement_speed : -movement_speed;
        else
            position += d * EASING;
    };
    approach(x, target_x);
    approach(y, target_y);
    // This is added to y on every frame, so 1.5 is the largest push per frame and not the height
    // of the bob. One full wave takes about 314 frames (2 pi / 0.02).
    y += FLOAT_AMPLITUDE * std::sin(FLOAT_RATE * movement_timer);
    // Clamping comes last because the floating push can carry y past the box even when the goal
    // lies inside it.
    x = std::clamp(x, static_cast<double>(min_x), static_cast<double>(max_x));
    y = std::clamp(y, static_cast<double>(min_y), static_cast<double>(max_y));
}

void Boss::update_attacks() {
    ++shoot_timer;
    ++attack_timer;
    // The interval is read afresh on each call, so with the timer at 50, entering phase 2 with its
    // interval of 40 fires at once.
    if (shoot_timer >= tuning(phase).attack_interval) {
        shoot_timer = 0;
        execute_attack();
    }
    // Checked after the shot, so a shot due on the same frame still uses the old pattern. The draw
    // may pick the same pattern again.
    if (attack_timer >= PATTERN_PERIOD) {
        attack_timer = 0;
        attack_pattern = rand_int(0, ATTACK_PATTERNS - 1);
    }
}

void Boss::update_bullets() {
    for (BossBullet& bullet : bullets) bullet.update();
    // Bullets are moved first, so one that has just left is gone before the frame ends. One
    // exactly on the margin stays.
    std::erase_if(bullets, [](const BossBullet& b) {
        return b.x < -BULLET_MARGIN || b.x > REF_WIDTH + BULLET_MARGIN || b.y < -BULLET_MARGIN ||
               b.y > REF_HEIGHT + BULLET_MARGIN;
    });
}

void Boss::update_particles() {
    if (rand_int(1, EXHAUST_CHANCE) == 1) {
        // Each random value gets its own statement because C++ does not fix the order in which
        // call arguments are evaluated, and a replay needs the same order of draws.
        const int jitter_x = rand_int(-EXHAUST_JITTER_X, EXHAUST_JITTER_X);
        const int jitter_y = rand_int(-EXHAUST_JITTER_Y, EXHAUST_JITTER_Y);
        const double velocity_x = rand_real(-2, 0);
        const double velocity_y = rand_real(-1, 1);
        engine_particles.emplace_back(x + jitter_x, y + height + jitter_y, ORANGE, velocity_x, velocity_y,
                                      EXHAUST_LIFE);
    }
    // The list holds both exhaust and the sparks from take_damage, so both age here. A puff made
    // above takes its first step in the same frame.
    for (BossParticle& particle : engine_particles) particle.update();
    std::erase_if(engine_particles, [](const BossParticle& p) { return p.is_dead(); });
}

// Returns true once health is at or below zero, and again for any later hit, so the caller must
// handle the defeat only once. Health may go negative. The number of sparks follows the damage: a
// hit of 2 throws 6.
bool Boss::take_damage(int damage) {
    health -= damage;
    damage_flash_timer = FLASH_SECONDS;
    for (int i = 0; i < SPARKS_PER_DAMAGE * damage; ++i) {
        const int spark_x = rand_int(0, WIDTH);
        const int spark_y = rand_int(0, HEIGHT);
        const double velocity_x = rand_real(-SPARK_SPEED, SPARK_SPEED);
        const double velocity_y = rand_real(-SPARK_SPEED, SPARK_SPEED);
        engine_particles.emplace_back(x + spark_x, y + spark_y, YELLOW, velocity_x, velocity_y, SPARK_LIFE);
    }
    if (health > 0) return false;
    say("Boss defeated!");
    return true;
}

int Boss::fire_bullet_damage() { return damage_carry.take(FIRE_BULLET_DAMAGE); }

}  // namespace astravex
