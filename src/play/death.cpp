#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "core/constants.hpp"
#include "platform/random.hpp"
#include "play/stage.hpp"

namespace astravex {

namespace {

constexpr double SPARK_SPEED = 5.0;
constexpr int SPARK_MIN_LIFE = 20, SPARK_MAX_LIFE = 40;

constexpr std::array<Color, 6> BLAST_COLORS{WHITE, YELLOW, ORANGE, RED, CYAN, MAGENTA};
constexpr std::array<Color, 4> WAVE_COLORS{RED, ORANGE, YELLOW, WHITE};
constexpr std::array<Color, 4> FRAGMENT_COLORS{CYAN, WHITE, GRAY, ORANGE};

// One group of the death explosion: `waves` bursts of `count` particles, the w-th held
// back w × `wave_delay` frames so the blast keeps rolling after the first flash.
struct BlastGroup {
    int count;
    int waves;
    int wave_delay;
    double min_speed, max_speed;
    std::span<const Color> colors;
    int min_life, max_life;
    int min_size, max_size;
};

const std::array<BlastGroup, 3> DEATH_BLAST{{
    {400, 1, 0, 2, 20, BLAST_COLORS, 60, 240, 3, 12},    // the main blast
    {40, 6, 15, 1, 15, WAVE_COLORS, 40, 180, 2, 10},     // the delayed waves
    {60, 1, 0, 3, 12, FRAGMENT_COLORS, 80, 200, 4, 15},  // the hull's fragments
}};

constexpr double DEATH_BOOM_VOLUME = 1.0;
constexpr double DEATH_SHAKE = 50, DEATH_SHAKE_SECONDS = 2.0;

// The echoes of the blast, by timer number from the first: they die away over a second.
constexpr std::array<uint64_t, 5> ECHO_DELAYS_MS{150, 300, 500, 750, 1000};
static_assert(ECHO_DELAYS_MS.size() == DEATH_ECHO_LAST_EVENT - DEATH_ECHO_FIRST_EVENT + 1);
constexpr std::array<double, ECHO_DELAYS_MS.size()> ECHO_VOLUMES{0.8, 0.6, 0.5, 0.4, 0.3};

// The death explosion holds the stage this many frames before the continue offer.
constexpr int DEATH_EXPLOSION_FRAMES = 120;

void add_blast_group(std::vector<Particle>& out, const BlastGroup& group, double cx, double cy) {
    for (int wave = 0; wave < group.waves; ++wave) {
        for (int i = 0; i < group.count; ++i) {
            const double angle = rand_real(0, 2 * std::numbers::pi);
            const double speed = rand_real(group.min_speed, group.max_speed);
            const Color color = choice(group.colors);
            const int life = rand_int(group.min_life, group.max_life);
            const int size = rand_int(group.min_size, group.max_size);
            Particle& particle =
                out.emplace_back(cx, cy, color, std::cos(angle) * speed, std::sin(angle) * speed, life);
            particle.size = size;
            particle.age = -wave * group.wave_delay;
        }
    }
}

}  // namespace

void Stage::create_explosion(double x, double y, Color color, int intensity) {
    for (int i = 0; i < intensity; ++i) {
        const double velocity_x = rand_real(-SPARK_SPEED, SPARK_SPEED);
        const double velocity_y = rand_real(-SPARK_SPEED, SPARK_SPEED);
        const int life = rand_int(SPARK_MIN_LIFE, SPARK_MAX_LIFE);
        field_.particles.emplace_back(x, y, color, velocity_x, velocity_y, life);
    }
}

void Stage::create_massive_player_explosion() {
    const auto [cx, cy] = ctx_.player->center();
    field_.death_explosion_particles.clear();
    for (const BlastGroup& group : DEATH_BLAST)
        add_blast_group(field_.death_explosion_particles, group, cx, cy);

    ctx_.sound.play_sound(SoundId::Explosion, DEATH_BOOM_VOLUME);
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code)
        ctx_.timers.start(code, ECHO_DELAYS_MS[code - DEATH_ECHO_FIRST_EVENT]);
    ctx_.camera_fx.trigger_shake(DEATH_SHAKE, DEATH_SHAKE_SECONDS);
}

// The echoes fade: each later one is quieter, and each sounds once.
void Stage::echo_death_explosion(int timer_event) {
    ctx_.sound.play_sound(SoundId::Explosion, ECHO_VOLUMES[timer_event - DEATH_ECHO_FIRST_EVENT]);
    ctx_.timers.stop(timer_event);
}

void Stage::update_death_explosion() {
    field_.death_explosion_timer += 1;
    for (Particle& particle : field_.death_explosion_particles) {
        // A held-back wave only counts down until its turn comes.
        if (particle.age >= 0)
            particle.update();
        else
            particle.age += 1;
    }
    std::erase_if(field_.death_explosion_particles, [](const Particle& p) { return p.is_dead(); });

    if (field_.death_explosion_timer > DEATH_EXPLOSION_FRAMES) {
        ctx_.shell.report(Outcome::ShipLost);
        field_.player_death_explosion = false;
    }
}

}  // namespace astravex
