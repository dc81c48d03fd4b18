/*
 * Runs a stage's boss: its entry, movement, attacks, damage and drawing. The constructor sets
 * health from the stage and loads a sprite, which also yields the collision mask and the muzzle
 * positions. Each update moves the boss, picks the phase from the remaining health, fires when the
 * phase's interval is up, then advances bullets and particles. Damage arrives between updates
 * through take_damage, so a new phase shows only at the next update. Drawing changes no member,
 * but the stage 2 shape draws random numbers and so shifts later rolls.
 */
#include "astravex/entities/boss.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "astravex/entities/assets.hpp"
#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "platform/blit.hpp"
#include "platform/font.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"

namespace astravex::entities {
namespace {

constexpr const char* FALLBACK_SPRITE = "assets/boss.png";
// Health grows in a straight line: 200 at stage 1, 300 at stage 2 and 700 at stage 6.
constexpr int BASE_HEALTH = 200;
constexpr int HEALTH_PER_STAGE = 100;

// The mask keeps half-transparent pixels; a muzzle needs a pixel just above half.
constexpr int MASK_ALPHA_THRESHOLD = 127;
constexpr int MUZZLE_ALPHA_THRESHOLD = 128;
constexpr int EDGE_ROWS = 20;   // rows sampled on column 0
constexpr int INSET_ROWS = 15;  // rows sampled on each inset column
constexpr int LAST_INSET_COLUMN = 4;

constexpr int ENTRY_STOP_FROM_RIGHT = 500;  // the entry ends with the left edge at 524
constexpr double ENTRY_SPEED = 3;
constexpr int BOX_LEFT_FROM_RIGHT = 550;
constexpr int BOX_RIGHT_FROM_RIGHT = 300;  // lets the right 150 pixels hang off the canvas
constexpr int BOX_MARGIN_Y = 80;
// Share of the remaining distance covered per frame once the goal is nearer than one full step.
constexpr double EASING = 0.1;
constexpr double FLOAT_AMPLITUDE = 1.5;
constexpr double FLOAT_RATE = 0.02;  // radians per movement frame

constexpr int PATTERN_PERIOD = 300;
constexpr int PATTERN_COUNT = 4;
constexpr double SHOOT_VOLUME = 0.4;

constexpr double HEAVY_SHOT_SPEED = 8;
constexpr int HEAVY_SHOT_WIDTH = 16, HEAVY_SHOT_HEIGHT = 8;
constexpr int FAN_MAX_BULLETS = 5;
constexpr double FAN_SPEED = 6;
constexpr double FAN_FIRST_ANGLE = -0.5, FAN_STEP = 0.25;
constexpr int RING_MAX = 3;
// Whole-number division sets each ring's size: one ring of 8, two of 4 or three of 2.
constexpr int RING_BULLETS = 8;  // shared out among the rings
constexpr double RING_SPEED = 5;
constexpr double RING_OFFSET = 0.5;  // radians between consecutive rings
constexpr double SPIRAL_STEP = 0.3;
constexpr int STREAM_BULLETS = 3;
constexpr double STREAM_SPEED = 7;
constexpr double STREAM_SPREAD = 2;

// Counted down by one frame's time per update, so a hit shows for about 12 frames at 60 frames a
// second.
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

// Bullets live this far past the canvas so the rings can curl back in view.
constexpr int BULLET_MARGIN = 50;

// Fire bullets deal a fifth more; tenths added in binary fall a hair short of the whole
// number, and this nudge keeps every fifth fire bullet at 2.
constexpr double FIRE_BULLET_DAMAGE = 1.2;
constexpr double CARRY_TOLERANCE = 1e-9;

constexpr int BAR_WIDTH = 400, BAR_HEIGHT = 20, BAR_TOP = 30, BAR_BORDER = 2;
constexpr int LABEL_Y = 15, LABEL_SIZE = 24;
constexpr Color BAR_BACK{50, 0, 0};
constexpr double BAR_GREEN_ABOVE = 0.5, BAR_YELLOW_ABOVE = 0.25;

constexpr int FLASH_GREEN_BLUE = 100;  // of 255: a red tint over the sprite

// Everything that changes with the phase. The two movement values are copied into the boss when a
// phase begins, while the attack interval is looked up here every frame.
struct PhaseTuning {
    double health_ratio;  // entered at or below this share of the maximum
    int goal_interval;
    double speed;
    int attack_interval;
    const char* message;
};
// Ordered from mildest to most critical, with falling health ratios; update_phase relies on that
// order when it searches from the end.
constexpr std::array<PhaseTuning, 3> PHASES{{
    {1.0, 180, 1.5, 60, ""},
    {0.5, 120, 2.0, 40, "Boss entered DAMAGED phase!"},
    {0.25, 80, 2.5, 25, "Boss entered CRITICAL phase!"},
}};
// Phases count from 1 and the array from 0. The index is not checked, so the phase must stay
// between 1 and 3.
const PhaseTuning& tuning(int phase) { return PHASES[static_cast<size_t>(phase - 1)]; }

constexpr Color STAR_COLOR{150, 0, 100};
constexpr std::array<Color, 3> STAR_CORES{{{255, 0, 150}, {200, 0, 255}, {255, 100, 0}}};
constexpr Color STAR_SPARK{255, 0, 150};
constexpr std::array<Color, 4> ADVANCED_CORES{{WHITE, YELLOW, {255, 100, 0}, RED}};

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A point `radius` from the centre at angle `a` in radians, y pointing down the canvas.
Vec2 on_circle(double cx, double cy, double radius, double a) {
    return {cx + radius * std::cos(a), cy + radius * std::sin(a)};
}

// Stand-by muzzles on the left edge at a quarter, half and three quarters of the height, for a
// boss with no sprite or one with no opaque pixel near that edge.
std::vector<SpawnPoint> default_spawn_points() {
    return {{0, Boss::HEIGHT / 4}, {0, Boss::HEIGHT / 2}, {0, 3 * Boss::HEIGHT / 4}};
}

// Every sampled row of one column whose pixel is opaque enough to fire from.
void scan_column(const Surface& sprite, int column, int rows, std::vector<SpawnPoint>& points) {
    // The row count is approximate: a height of 300 with 20 rows gives a step of 15 and exactly 20
    // samples, while 310 gives 21. The minimum of 1 keeps the loop moving when the sprite has
    // fewer rows than asked for.
    const int step = std::max(1, sprite.height() / rows);
    for (int row = 0; row < sprite.height(); row += step)
        if (sprite.get_at(column, row).a > MUZZLE_ALPHA_THRESHOLD) points.push_back({column, row});
}

// The sprite with green and blue dimmed, for the frames after a hit.
Surface red_tint(const Surface& sprite) {
    Surface tinted = sprite.clone();
    for (int y = 0; y < tinted.height(); ++y) {
        uint32_t* row = tinted.row(y);
        for (int x = 0; x < tinted.width(); ++x) {
            Color c = unpack(row[x]);
            // Full green of 255 becomes 100, and 128 becomes 50; red and alpha stay as they were,
            // so the outline does not change.
            c.g = static_cast<uint8_t>(c.g * FLASH_GREEN_BLUE / 255);
            c.b = static_cast<uint8_t>(c.b * FLASH_GREEN_BLUE / 255);
            row[x] = pack(c);
        }
    }
    return tinted;
}

}  // namespace

// Never returns an empty list, which get_bullet_spawn_position depends on when it picks one at
// random. Points are in the sprite's own pixels, so the sprite must already have its on-screen
// size.
std::vector<SpawnPoint> left_edge_spawn_points(const Surface* sprite) {
    if (!sprite) return default_spawn_points();
    std::vector<SpawnPoint> points;
    scan_column(*sprite, 0, EDGE_ROWS, points);
    // Moves inwards one column at a time and stops at the first that yields a muzzle, so the
    // points all share one column.
    for (int column = 1; points.empty() && column <= LAST_INSET_COLUMN; ++column)
        scan_column(*sprite, column, INSET_ROWS, points);
    if (points.empty()) points = default_spawn_points();
    say("Boss: Found ", points.size(), " bullet spawn points on left edge");
    return points;
}

// The sound manager is kept as a pointer and not owned, so it must outlive the boss. Health and
// target_x are copied from max_health and entry_target_x, so the class must declare those two
// first: members are initialised in declaration order, whatever the order written here.
Boss::Boss(double x_, double y_, SoundManager& sound_manager_, int stage_)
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
    // The stage's own picture is tried first, then the shared one. If both fail, boss_image stays
    // empty and draw_body falls back to drawn shapes.
    const std::string own = "assets/boss_stage" + std::to_string(stage) + ".png";
    std::string error;
    if (load_sprite(own, error)) {
        say("Boss sprite loaded successfully: ", own);
    } else {
        say("Failed to load boss sprite for stage ", stage, ": ", error);
        if (load_sprite(FALLBACK_SPRITE, error))
            say("Boss sprite loaded successfully: ", FALLBACK_SPRITE, " (fallback)");
    }
    // A loaded sprite has already set its muzzles; without one, the default points are needed
    // before the first attack.
    if (!boss_image) bullet_spawn_points = left_edge_spawn_points(nullptr);
    say("Stage ", stage, " Boss created! Health: ", health);
}

// On failure the boss is left untouched and the reason is in error, so the caller can try another
// file.
bool Boss::load_sprite(const std::string& filename, std::string& error) {
    std::optional<Surface> source = load_image(resource_path(filename), &error);
    if (!source) return false;
    use_sprite(*source);
    return true;
}

// Scaling comes first because the mask and muzzles are measured on the scaled picture. That keeps
// collisions and shots in line with what is drawn; replacing boss_image alone would leave them
// describing the old one.
void Boss::use_sprite(const Surface& sprite) {
    boss_image = scale(sprite, WIDTH, HEIGHT);
    original_image = boss_image->clone();
    collision_mask = Mask::from_surface(*boss_image, MASK_ALPHA_THRESHOLD);
    bullet_spawn_points = left_edge_spawn_points(&*boss_image);
}

// The position is cut to whole pixels in the same way as in draw_body, so the rectangle starts
// exactly where the sprite does.
Rect Boss::get_rect() const { return {static_cast<int>(x), static_cast<int>(y), width, height}; }

void Boss::update() {
    if (entering) {
        // The entry may overshoot by less than one step: from x = 1024, 167 steps of 3 reach 523,
        // just past 524. The next update then ends the entry.
        if (x > entry_target_x) {
            x -= ENTRY_SPEED;
        } else {
            entering = false;
            say("Boss has entered the battlefield!");
        }
    }
    update_phase();
    // Movement waits for the entry because it clamps x to the box, which would make a boss still
    // beyond max_x jump into place. Attacks do not wait: their timers run and shots are fired
    // during the entry too.
    if (!entering) update_movement();
    update_attacks();
    rotation += ROTATION_STEP;
    pulse_timer += PULSE_STEP;
    if (damage_flash_timer > 0) damage_flash_timer -= FRAME_SECONDS;
    update_bullets();
    update_particles();
}

void Boss::update_phase() {
    // The cast avoids whole-number division, which would give 0 for any health below the maximum.
    const double ratio = static_cast<double>(health) / max_health;
    // Walk from the most critical phase down, so a heavy blow can skip phase 2.
    for (int next = static_cast<int>(PHASES.size()); next > phase; --next) {
        // With 200 health, a blow from 120 to 40 gives a ratio of 0.2 and goes straight to phase
        // 3, without the phase 2 message. Since only phases above the current one are tried, a
        // boss never returns to a milder one.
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
    // At-least rather than equal, because a phase change can shorten the interval below the count
    // already reached; a new goal is then picked at once.
    if (++movement_change_timer >= movement_change_interval) {
        movement_change_timer = 0;
        target_x = rand_real(min_x, max_x);
        target_y = rand_real(min_y, max_y);
    }
    // Far from the goal the boss moves at constant speed, and within one step it covers a tenth of
    // the gap. At speed 1.5 a gap of 10 closes by 1.5 and a gap of 1 by 0.1, so it settles without
    // jittering around the goal.
    auto approach = [this](double& position, double target) {
        const double d = target - position;
        if (std::abs(d) > movement_speed)
            position += d > 0 ? movement_speed : -movement_speed;
        else
            position += d * EASING;
    };
    approach(x, target_x);
    approach(y, target_y);
    // The sway is added to the position every frame, so it acts as a velocity and not as an offset
    // from a fixed path. One full swing takes about 314 frames.
    y += FLOAT_AMPLITUDE * std::sin(FLOAT_RATE * movement_timer);
    // Clamping comes last so that neither the step nor the sway can leave the box.
    x = std::clamp(x, static_cast<double>(min_x), static_cast<double>(max_x));
    y = std::clamp(y, static_cast<double>(min_y), static_cast<double>(max_y));
}

void Boss::update_attacks() {
    ++shoot_timer;
    ++attack_timer;
    // The interval is read from the current phase, so a shorter one applies at once: a count of 50
    // in phase 1 fires on the first frame of phase 3, where the limit is 25.
    if (shoot_timer >= tuning(phase).attack_interval) {
        shoot_timer = 0;
        execute_attack();
    }
    // Checked after firing, so a shot due on the same frame still uses the old pattern. The draw
    // may pick the same pattern again.
    if (attack_timer >= PATTERN_PERIOD) {
        attack_timer = 0;
        attack_pattern = rand_int(0, PATTERN_COUNT - 1);
    }
}

void Boss::execute_attack() {
    // The order gives attack_pattern its meaning: 0 heavy shot, 1 fan, 2 rings, 3 stream. The boss
    // benchmark sets 2 to hold the rings, so reordering would change what it measures. The index
    // is not checked.
    static constexpr std::array<void (Boss::*)(), PATTERN_COUNT> PATTERNS{
        &Boss::fire_heavy_shot, &Boss::fire_fan, &Boss::fire_rings, &Boss::fire_stream};
    (this->*PATTERNS[static_cast<size_t>(attack_pattern)])();
    sound_manager->play_sound("enemy_shoot", SHOOT_VOLUME);
}

Vec2 Boss::get_bullet_spawn_position() const {
    // Picked anew on each call, so shots of one volley can leave from different muzzles or share
    // one.
    const SpawnPoint& p = choice(bullet_spawn_points);
    return {x + p.x, y + p.y};
}

// Velocities are in canvas directions: negative x goes left, away from the boss's side, and
// positive y goes down. The stored bullet is returned so that fire_heavy_shot can still set its
// size.
Bullet& Boss::fire(Vec2 muzzle, double speed, Color color, double velocity_x, double velocity_y) {
    Bullet& bullet = bullets.emplace_back(muzzle.x, muzzle.y, speed, color, false);
    bullet.velocity_x = velocity_x;
    bullet.velocity_y = velocity_y;
    return bullet;
}

void Boss::fire_heavy_shot() {
    Bullet& shot = fire(get_bullet_spawn_position(), HEAVY_SHOT_SPEED, RED, -HEAVY_SHOT_SPEED, 0);
    shot.width = HEAVY_SHOT_WIDTH;
    shot.height = HEAVY_SHOT_HEIGHT;
}

void Boss::fire_fan() {
    const int count = std::min(FAN_MAX_BULLETS, static_cast<int>(bullet_spawn_points.size()));
    for (int i = 0; i < count; ++i) {
        // Five bullets spread from -0.5 to 0.5 radians in steps of 0.25. The first flies left at
        // about 5.3 and down at about 2.9, since the negated sine turns a negative angle
        // downwards. A lone bullet goes straight left.
        const double a = count == 1 ? 0.0 : FAN_FIRST_ANGLE + FAN_STEP * i;
        fire(get_bullet_spawn_position(), FAN_SPEED, ORANGE, -FAN_SPEED * std::cos(a),
             -FAN_SPEED * std::sin(a));
    }
}

void Boss::fire_rings() {
    // One ring for every three muzzles, between 1 and 3. The three default points give one ring of
    // 8 bullets, 45 degrees apart; nine or more points give three rings of 2.
    const int rings = std::min(RING_MAX, std::max(1, static_cast<int>(bullet_spawn_points.size()) / 3));
    const int per_ring = RING_BULLETS / rings;
    for (int r = 0; r < rings; ++r) {
        // Picked once per ring, so its bullets spread from a single point.
        const Vec2 muzzle = get_bullet_spawn_position();
        for (int i = 0; i < per_ring; ++i) {
            const double a = spiral_angle + i * 2 * std::numbers::pi / per_ring + RING_OFFSET * r;
            fire(muzzle, RING_SPEED, MAGENTA, -RING_SPEED * std::cos(a), -RING_SPEED * std::sin(a));
        }
    }
    // Kept between volleys, so each one starts 0.3 radians further round and successive rings form
    // a spiral.
    spiral_angle += SPIRAL_STEP;
}

void Boss::fire_stream() {
    // The middle bullet flies level while the other two drift by 2 pixels a frame, one up and one
    // down.
    for (int i = 0; i < STREAM_BULLETS; ++i)
        fire(get_bullet_spawn_position(), STREAM_SPEED, YELLOW, -STREAM_SPEED, STREAM_SPREAD * (i - 1));
}

void Boss::update_bullets() {
    for (Bullet& bullet : bullets) bullet.update();
    std::erase_if(bullets, [](const Bullet& b) {
        return b.x < -BULLET_MARGIN || b.x > REF_WIDTH + BULLET_MARGIN || b.y < -BULLET_MARGIN ||
               b.y > REF_HEIGHT + BULLET_MARGIN;
    });
}

void Boss::update_particles() {
    // Exhaust appears on one frame in three on average, around the lower left corner of the boss.
    // It shares its list with the sparks from take_damage, so both age and are removed together
    // below.
    if (rand_int(1, EXHAUST_CHANCE) == 1) {
        const int jitter_x = rand_int(-EXHAUST_JITTER_X, EXHAUST_JITTER_X);
        const int jitter_y = rand_int(-EXHAUST_JITTER_Y, EXHAUST_JITTER_Y);
        const double velocity_x = rand_real(-2, 0);
        const double velocity_y = rand_real(-1, 1);
        engine_particles.emplace_back(x + jitter_x, y + height + jitter_y, ORANGE, velocity_x, velocity_y,
                                      EXHAUST_LIFE);
    }
    for (Particle& particle : engine_particles) particle.update();
    std::erase_if(engine_particles, [](const Particle& p) { return p.is_dead(); });
}

// Returns true once health is at or below zero, and again on every later hit, so the caller must
// act on the defeat only once. Each point of damage throws three sparks; zero damage still sets
// off the flash.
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

// Only works out the next fire bullet's whole damage; the caller has to apply it. The fraction
// left over is carried on: five calls return 1, 1, 1, 1 and 2, which makes 6 in all, or 1.2 each.
int Boss::fire_bullet_damage() {
    const double total = FIRE_BULLET_DAMAGE + damage_carry;
    const int whole = static_cast<int>(total + CARRY_TOLERANCE);
    // When the nudge rounds up, the total can be a hair below the whole number; the floor at zero
    // keeps that tiny negative out of the carry.
    damage_carry = std::max(0.0, total - whole);
    return whole;
}

// Order sets the layers: exhaust and sparks behind the body, bullets over it and the health bar on
// top.
void Boss::draw(Surface& screen) const {
    for (const Particle& particle : engine_particles) particle.draw(screen);
    draw_body(screen);
    for (const Bullet& bullet : bullets) bullet.draw(screen);
    draw_health_bar(screen);
}

void Boss::draw_body(Surface& screen) const {
    if (boss_image) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        // The tinted copy is made afresh on every flashing frame and thrown away after the blit,
        // leaving the stored pictures unchanged.
        if (damage_flash_timer > 0)
            blit(screen, red_tint(*original_image), left, top);
        else
            blit(screen, *boss_image, left, top);
        return;
    }
    const double cx = x + WIDTH / 2, cy = y + HEIGHT / 2;
    if (stage == 2)
        draw_stage2_boss(screen, cx, cy);
    else
        draw_advanced_boss(screen, cx, cy);
}

void Boss::draw_stage2_boss(Surface& screen, double cx, double cy) const {
    // The size swings by 15 percent either way, so the star's outer points lie about 51 to 69
    // pixels from the centre.
    const double p = 1 + 0.15 * std::sin(6 * pulse_timer);
    const int size = static_cast<int>(60 * p);
    std::array<Vec2, 8> star;
    // Every second point is pulled in to 0.7 of the size, which turns eight points into a
    // four-armed star.
    for (size_t i = 0; i < star.size(); ++i)
        star[i] = on_circle(cx, cy, i % 2 == 0 ? size : 0.7 * size,
                            radians(45.0 * static_cast<double>(i) + rotation));
    fill_polygon(screen, star, damage_flash_timer > 0 ? WHITE : STAR_COLOR);
    polygon(screen, star, WHITE, 4);
    for (int i = 0; i < static_cast<int>(STAR_CORES.size()); ++i) {
        // Base radii are 20, 15 and 10, each swinging by 30 percent at its own rate so the cores
        // do not pulse in step.
        const int radius = static_cast<int>((20 - 5 * i) * (1 + 0.3 * std::sin((4 + i) * pulse_timer)));
        // The cores line up along a direction that turns far slower than the star.
        const Vec2 c = on_circle(cx, cy, 15 * i, 0.01 * rotation);
        fill_circle(screen, static_cast<int>(c.x), static_cast<int>(c.y), radius,
                    STAR_CORES[static_cast<size_t>(i)]);
    }
    // Sparks are placed anew on every draw, so they flicker; there are 3, 6 or 9 depending on the
    // phase.
    for (int i = 0; i < 3 * phase; ++i) {
        const int dx = rand_int(-size, size);
        const int dy = rand_int(-size, size);
        fill_circle(screen, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, 3, STAR_SPARK);
    }
}

void Boss::draw_advanced_boss(Surface& screen, double cx, double cy) const {
    const double p = 1 + 0.2 * std::sin(8 * pulse_timer);
    const int base = static_cast<int>(80 * p);
    const bool flashing = damage_flash_timer > 0;
    std::array<Vec2, 12> ring;
    // The outer ring turns at twice the rotation and the hexagon below runs the other way at the
    // single rate.
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = on_circle(cx, cy, base, radians(30.0 * static_cast<double>(i) + 2 * rotation));
    polygon(screen, ring, flashing ? WHITE : CYAN, 5);
    std::array<Vec2, 6> hexagon;
    for (size_t i = 0; i < hexagon.size(); ++i)
        hexagon[i] = on_circle(cx, cy, 0.6 * base, radians(60.0 * static_cast<double>(i) - rotation));
    fill_polygon(screen, hexagon, flashing ? WHITE : YELLOW);
    polygon(screen, hexagon, WHITE, 3);
    // Drawn from the largest radius, 40, down to 16, so each disc leaves a band of the one before
    // visible.
    for (int i = 0; i < static_cast<int>(ADVANCED_CORES.size()); ++i)
        fill_circle(screen, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>((40 - 8 * i) * p),
                    ADVANCED_CORES[static_cast<size_t>(i)]);
}

void Boss::draw_health_bar(Surface& screen) const {
    const int left = (REF_WIDTH - BAR_WIDTH) / 2;
    const double ratio = static_cast<double>(health) / max_health;
    // A share of exactly half is already yellow and exactly a quarter red, matching the points
    // where update_phase changes phase.
    const Color bar = ratio > BAR_GREEN_ABOVE ? GREEN : ratio > BAR_YELLOW_ABOVE ? YELLOW : RED;
    fill_rect(screen, {left, BAR_TOP, BAR_WIDTH, BAR_HEIGHT}, BAR_BACK);
    // Whole-number arithmetic: a real ratio times 400 can land a hair below the width.
    fill_rect(screen, {left, BAR_TOP, BAR_WIDTH * health / max_health, BAR_HEIGHT}, bar);
    rect(screen, {left, BAR_TOP, BAR_WIDTH, BAR_HEIGHT}, WHITE, BAR_BORDER);
    draw_text_centered(screen, get_font("", LABEL_SIZE), "BOSS", WHITE, REF_WIDTH / 2, LABEL_Y);
}

}  // namespace astravex::entities
