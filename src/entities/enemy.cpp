#include "entities/enemy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "core/constants.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr int MIN_STAGE = 1, MAX_STAGE = 6;

constexpr double SPEED_MIN = 2, SPEED_MAX = 5;
constexpr double FAST_SPEED_MIN = 4, FAST_SPEED_MAX = 8;  // the stage-5 swarm
constexpr int FAST_STAGE = 5;
constexpr double SIZE_SCALE_MIN = 0.1, SIZE_SCALE_MAX = 0.5;
constexpr double DRIFT_MIN = 0.5, DRIFT_MAX = 1.5;
constexpr double FAST_DRIFT_FACTOR = 1.5;
const std::vector<int> DRIFT_DIRECTIONS{0, 1, -1};
// Sizes from 0.1 + 1 / 3.75 up count twice: the big third of the enemies is tougher.
constexpr double SIZE_HEALTH_SLOPE = 3.75;
constexpr int FIRE_WINDOW = 30;  // a volley comes up to this many frames after the interval
constexpr double BULLET_DROP_X = -10;
constexpr double VOLLEY_VOLUME = 0.2;

double elite_weave(double x) { return std::sin(x * 0.02) * 2; }
double nightmare_weave(double x) { return std::sin(x * 0.03) * 3 + std::cos(x * 0.02) * 1.5; }
double cosmic_weave(double x) {
    const double t = x * 0.01;
    return std::sin(2 * t) * 4 + std::cos(3 * t) * 2;
}

// How a kind behaves in a range of stages. The rows of a stage, in order, are the kinds
// it spawns, each equally likely.
struct Behaviour {
    int first_stage, last_stage;
    EnemyKind kind;
    double spin;                // degrees of rotation per frame
    double (*weave)(double x);  // extra vertical step from the new x, or none
    int fire_interval;          // frames; the volley comes after a random extra
};
constexpr std::array<Behaviour, 12> BEHAVIOURS{{
    {1, 4, EnemyKind::Basic, 2, nullptr, 90},
    {1, 4, EnemyKind::Fighter, 2, nullptr, 60},
    {1, 4, EnemyKind::Bomber, 2, nullptr, 60},
    {5, 5, EnemyKind::Fighter, 3, nullptr, 40},
    {5, 5, EnemyKind::Bomber, 3, nullptr, 40},
    {5, 5, EnemyKind::Elite, 5, elite_weave, 30},
    {5, 5, EnemyKind::Nightmare, 8, nightmare_weave, 20},
    // The big stage-6 entities do not spin, so their rings always leave the same way.
    {6, 6, EnemyKind::Cosmic, 10, cosmic_weave, 30},
    {6, 6, EnemyKind::Voidwalker, 0, nullptr, 25},
    {6, 6, EnemyKind::Starforge, 0, nullptr, 35},
    {6, 6, EnemyKind::NebulaLord, 0, nullptr, 20},
    {6, 6, EnemyKind::QuantumBeast, 0, nullptr, 15},
}};

std::span<const Behaviour> behaviours_of_stage(int stage) {
    const auto first = std::find_if(BEHAVIOURS.begin(), BEHAVIOURS.end(), [&](const Behaviour& b) {
        return b.first_stage <= stage && stage <= b.last_stage;
    });
    const auto last =
        std::find_if(first, BEHAVIOURS.end(), [&](const Behaviour& b) { return b.first_stage > stage; });
    return {first, last};
}

// A kind flies as its stage's row says; one set on an enemy of a stage that does not
// spawn it (the galleries and tests do that) flies as that stage's first kind.
const Behaviour& behaviour_of(int stage, EnemyKind kind) {
    const auto rows = behaviours_of_stage(stage);
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Behaviour& b) { return b.kind == kind; });
    return found != rows.end() ? *found : rows.front();
}

// How one group of a volley spreads its bullets.
enum class Spread {
    Fan,    // angle = centre + (i - (count - 1) / 2) * step, radians
    Ring,   // angle = i * step + ring * ring_offset + spin * rotation, degrees
    Burst,  // random speed in [speed, speed + speed_range) and random angle, per bullet
};
struct VolleyGroup {
    Spread spread;
    int count;
    Color color;
    double speed;
    double step = 0;
    double centre = 0;  // Fan
    double spin = 0;    // Ring
    int rings = 1;      // Ring
    double ring_offset = 0;
    double speed_range = 0;  // Burst
};

struct KindRule {
    std::string_view name;
    int base_health;
    std::vector<VolleyGroup> volley;
};
const std::vector<KindRule> KIND_RULES{
    {"basic", 1, {{Spread::Fan, 1, {255, 50, 50}, 8}}},
    {"fighter", 2, {{Spread::Fan, 3, {255, 150, 0}, 7, 0.3}}},
    {"bomber", 2, {{Spread::Fan, 5, {255, 50, 255}, 6, 0.3}}},
    {"elite", 4, {{Spread::Fan, 7, {255, 0, 150}, 9, 0.2}}},
    {"nightmare",
     6,
     {{Spread::Fan, 5, {255, 0, 0}, 10, 0.4}, {Spread::Fan, 3, {150, 0, 255}, 8, 0.5, std::numbers::pi / 2}}},
    {"cosmic", 4, {{Spread::Ring, 8, {255, 215, 0}, 12, 45, 0, 1}, {Spread::Fan, 3, {255, 140, 0}, 15, 0.2}}},
    {"voidwalker", 5, {{Spread::Ring, 6, {75, 0, 130}, 14, 60, 0, 2}, {Spread::Fan, 4, {0, 0, 0}, 18, 0.3}}},
    {"starforge",
     6,
     {{Spread::Ring, 12, {255, 100, 0}, 16, 30, 0, 3}, {Spread::Fan, 5, {255, 255, 100}, 20, 0.4}}},
    {"nebula_lord",
     7,
     {{Spread::Burst, 15, {150, 100, 255}, 12, 0, 0, 0, 1, 0, 6},
      {Spread::Fan, 3, {100, 200, 255}, 25, 0.1}}},
    {"quantum_beast",
     8,
     {{Spread::Ring, 10, {255, 0, 255}, 22, 36, 0, 4, 3, 120}, {Spread::Fan, 7, {255, 255, 255}, 30, 0.2}}},
};

// By kind, in the order of EnemyKind.
const KindRule& rule_of(EnemyKind kind) { return KIND_RULES[static_cast<size_t>(kind)]; }

int stage_health_factor(int stage) {
    if (stage == 4) return 2;
    if (stage == 5) return 3;
    return 1;
}

int clamped_stage(int stage) {
    if (stage >= MIN_STAGE && stage <= MAX_STAGE) return stage;
    const int kept = std::clamp(stage, MIN_STAGE, MAX_STAGE);
    say("Enemy made for stage ", stage, ", which does not exist; using stage ", kept);
    return kept;
}

// Points before the stage multiplier, indexed by KillBy: "basic" enemies are worth less.
struct PointsBase {
    double low, high;
};
constexpr std::array<PointsBase, 3> KILL_POINTS{{{10, 20}, {15, 30}, {10, 20}}};
constexpr double STAGE_POINTS_STEP = 0.5;
constexpr double RAM_BONUS_PER_RAM = 0.001;

}  // namespace

std::string_view enemy_kind_name(EnemyKind kind) { return rule_of(kind).name; }

Enemy::Enemy(int id_, double x_, double y_, SoundPlayer& sound_manager_, int current_stage_)
    : id(id_), x(x_), y(y_), current_stage(clamped_stage(current_stage_)), sound_manager(&sound_manager_) {
    speed = current_stage == FAST_STAGE ? rand_real(FAST_SPEED_MIN, FAST_SPEED_MAX)
                                        : rand_real(SPEED_MIN, SPEED_MAX);
    const auto kinds = behaviours_of_stage(current_stage);
    enemy_type = kinds[static_cast<size_t>(rand_int(0, static_cast<int>(kinds.size()) - 1))].kind;
    size_scale = rand_real(SIZE_SCALE_MIN, SIZE_SCALE_MAX);
    const int size_factor = static_cast<int>(1 + (size_scale - SIZE_SCALE_MIN) * SIZE_HEALTH_SLOPE);
    max_health = rule_of(enemy_type).base_health * stage_health_factor(current_stage) * size_factor;
    health = max_health;
    vertical_movement = choice(DRIFT_DIRECTIONS);
    vertical_speed = rand_real(DRIFT_MIN, DRIFT_MAX);
}

void Enemy::update() {
    const Behaviour& behaviour = behaviour_of(current_stage, enemy_type);
    x -= speed;
    rotation += behaviour.spin;
    if (behaviour.weave) y += behaviour.weave(x);

    if (vertical_movement != 0) {
        const double factor = current_stage == FAST_STAGE ? FAST_DRIFT_FACTOR : 1.0;
        y += vertical_movement * vertical_speed * factor;
        // Nothing clamps y: the drift turns once past an edge, and the weave may carry
        // an enemy further out.
        if (y <= 0 || y >= REF_HEIGHT - height) vertical_movement = -vertical_movement;
    }

    ++shoot_timer;
    // A fresh draw every frame spreads the volleys instead of firing on a fixed beat.
    const int due = rand_int(behaviour.fire_interval, behaviour.fire_interval + FIRE_WINDOW);
    if (shoot_timer > due) {
        shoot();
        shoot_timer = 0;
    }

    for (Bullet& bullet : bullets) bullet.update();
    std::erase_if(bullets, [](const Bullet& b) { return b.x < BULLET_DROP_X; });
}

void Enemy::shoot() {
    const double muzzle_y = y + height / 2;
    auto fire = [&](Color color, double s, double angle) {
        Bullet& bullet = bullets.emplace_back(x, muzzle_y, s, color, false);
        bullet.velocity_x = -s * std::cos(angle);
        bullet.velocity_y = -s * std::sin(angle);
    };
    for (const VolleyGroup& group : rule_of(enemy_type).volley) {
        switch (group.spread) {
            case Spread::Fan:
                for (int i = 0; i < group.count; ++i)
                    fire(group.color, group.speed, group.centre + (i - (group.count - 1) / 2.0) * group.step);
                break;
            case Spread::Ring:
                for (int k = 0; k < group.rings; ++k)
                    for (int i = 0; i < group.count; ++i)
                        fire(group.color, group.speed,
                             (i * group.step + k * group.ring_offset + group.spin * rotation) * DEG);
                break;
            case Spread::Burst:
                for (int i = 0; i < group.count; ++i) {
                    const double s = rand_real(group.speed, group.speed + group.speed_range);
                    const double angle = rand_real(0, 2 * std::numbers::pi);
                    fire(group.color, s, angle);
                }
                break;
        }
    }
    sound_manager->play_sound(SoundId::EnemyShoot, VOLLEY_VOLUME);
}

Color Enemy::get_health_color(Color base_color) const {
    const double ratio = static_cast<double>(health) / max_health;
    if (ratio > 0.6) return base_color;
    if (ratio > 0.3) return {255, 255, 0};
    return {255, 50, 50};
}

int Enemy::take_damage(double damage) {
    const int whole = damage_carry.take(damage);
    health -= whole;
    return whole;
}

int Enemy::kill_points(KillBy by, int stage, int earlier_rams) const {
    const PointsBase base = KILL_POINTS[static_cast<size_t>(by)];
    const double multiplier = 1 + (stage - 1) * STAGE_POINTS_STEP;
    const double ram_bonus = by == KillBy::Ram ? 1 + earlier_rams * RAM_BONUS_PER_RAM : 1.0;
    return static_cast<int>((enemy_type == EnemyKind::Basic ? base.low : base.high) * multiplier * ram_bonus);
}

}  // namespace astravex
