/*
 * Throws a burst of coloured particles outwards from one point, with quicker, shorter-lived sparks
 * among them. The constructor fills the particle list once; after that update moves the particles
 * and removes the dead, and the burst is over when the list is empty. Scale affects both the
 * number of particles and their speed, but not their lifetimes.
 */
#include "effects/explosion_effect.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int BLAST_COUNT = 30;  // blast particles at scale 1
constexpr double BLAST_MIN_SPEED = 2.0;
constexpr double BLAST_MAX_SPEED = 8.0;
constexpr int BLAST_MIN_LIFE = 40;
constexpr int BLAST_MAX_LIFE = 80;
constexpr int SPARK_COUNT = 15;  // sparks at scale 1
constexpr double SPARK_MIN_SPEED = 5.0;
constexpr double SPARK_MAX_SPEED = 12.0;
constexpr int SPARK_MIN_LIFE = 20;
constexpr int SPARK_MAX_LIFE = 40;
constexpr Color SPARK_COLOR{255, 255, 200};

using Palette = std::array<Color, 4>;

// By kind: enemy, player, boss.
constexpr std::array<Palette, 3> PALETTES{{
    {{{255, 100, 0}, {255, 200, 0}, {255, 255, 100}, {255, 0, 0}}},
    {{{0, 150, 255}, {100, 200, 255}, {255, 255, 255}, {200, 200, 255}}},
    {{{255, 0, 100}, {255, 100, 200}, {255, 255, 255}, {255, 200, 0}}},
}};

// The enum value is the index, so the palettes must keep the order of ExplosionKind, and a new
// kind needs its own entry.
const Palette& palette_of(ExplosionKind kind) { return PALETTES[static_cast<size_t>(kind)]; }
}  // namespace

ExplosionEffect::ExplosionEffect(double x_, double y_, ExplosionKind explosion_type_, double scale_)
    : x(x_), y(y_), explosion_type(explosion_type_), scale(scale_) {
    create_explosion();
}

// Appends without clearing, so a second call adds another burst to whatever is still alive.
void ExplosionEffect::create_explosion() {
    const Palette& palette = palette_of(explosion_type);
    // One random draw per statement keeps the sequence of draws fixed for replays.
    const int blasts = static_cast<int>(BLAST_COUNT * scale);
    // Counts are truncated: scale 0.5 gives 15 blasts and 7 sparks. Below 1/30 there are none of
    // either, and the effect is dead from the start.
    for (int i = 0; i < blasts; ++i) {
        const double angle = rand_real(0, 2 * std::numbers::pi);
        const double speed = rand_real(BLAST_MIN_SPEED, BLAST_MAX_SPEED) * scale;
        const Color color = choice(std::span<const Color>(palette));
        const int life = rand_int(BLAST_MIN_LIFE, BLAST_MAX_LIFE);
        particles.emplace_back(x, y, std::cos(angle) * speed, std::sin(angle) * speed,
                               BurstParticle::Explosion, life, color);
    }
    const int sparks = static_cast<int>(SPARK_COUNT * scale);
    // Sparks share one colour and so make three random calls each, where a blast makes four.
    // Giving them a random colour would shift every later draw.
    for (int i = 0; i < sparks; ++i) {
        const double angle = rand_real(0, 2 * std::numbers::pi);
        const double speed = rand_real(SPARK_MIN_SPEED, SPARK_MAX_SPEED) * scale;
        const int life = rand_int(SPARK_MIN_LIFE, SPARK_MAX_LIFE);
        particles.emplace_back(x, y, std::cos(angle) * speed, std::sin(angle) * speed, BurstParticle::Spark,
                               life, SPARK_COLOR);
    }
}

// Removal follows the move at once, so a particle that dies in this step is not drawn again. The
// survivors keep their order, which leaves the sparks painted over the blasts.
void ExplosionEffect::update() {
    for (AdvancedParticle& p : particles) p.update();
    std::erase_if(particles, [](const AdvancedParticle& p) { return p.is_dead(); });
}

void ExplosionEffect::draw(Surface& screen) const {
    for (const AdvancedParticle& p : particles) p.draw(screen);
}

}  // namespace astravex
