#include "effects/explosion_effect.hpp"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <utility>

#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr int BLAST_COUNT = 30;  // "explosion" particles at scale 1
constexpr double BLAST_MIN_SPEED = 2.0;
constexpr double BLAST_MAX_SPEED = 8.0;
constexpr int BLAST_MIN_LIFE = 40;
constexpr int BLAST_MAX_LIFE = 80;
constexpr int SPARK_COUNT = 15;  // "spark" particles at scale 1
constexpr double SPARK_MIN_SPEED = 5.0;
constexpr double SPARK_MAX_SPEED = 12.0;
constexpr int SPARK_MIN_LIFE = 20;
constexpr int SPARK_MAX_LIFE = 40;
constexpr Color SPARK_COLOR{255, 255, 200};

using Palette = std::array<Color, 4>;

const Palette& palette_of(const std::string& explosion_type) {
    static const std::map<std::string, Palette> palettes{
        {"enemy", {{{255, 100, 0}, {255, 200, 0}, {255, 255, 100}, {255, 0, 0}}}},
        {"player", {{{0, 150, 255}, {100, 200, 255}, {255, 255, 255}, {200, 200, 255}}}},
        {"boss", {{{255, 0, 100}, {255, 100, 200}, {255, 255, 255}, {255, 200, 0}}}},
    };
    // An unknown kind burns in the enemies' fire colours rather than not at all.
    const auto found = palettes.find(explosion_type);
    return found != palettes.end() ? found->second : palettes.at("enemy");
}
}  // namespace

ExplosionEffect::ExplosionEffect(double x_, double y_, std::string explosion_type_, double scale_)
    : x(x_), y(y_), explosion_type(std::move(explosion_type_)), scale(scale_) {
    create_explosion();
}

void ExplosionEffect::create_explosion() {
    const Palette& palette = palette_of(explosion_type);
    // One random draw per statement keeps the sequence of draws fixed for replays.
    const int blasts = static_cast<int>(BLAST_COUNT * scale);
    for (int i = 0; i < blasts; ++i) {
        const double angle = rand_real(0, 2 * std::numbers::pi);
        const double speed = rand_real(BLAST_MIN_SPEED, BLAST_MAX_SPEED) * scale;
        const Color color = choice(std::span<const Color>(palette));
        const int life = rand_int(BLAST_MIN_LIFE, BLAST_MAX_LIFE);
        particles.emplace_back(x, y, std::cos(angle) * speed, std::sin(angle) * speed, "explosion", life,
                               color);
    }
    const int sparks = static_cast<int>(SPARK_COUNT * scale);
    for (int i = 0; i < sparks; ++i) {
        const double angle = rand_real(0, 2 * std::numbers::pi);
        const double speed = rand_real(SPARK_MIN_SPEED, SPARK_MAX_SPEED) * scale;
        const int life = rand_int(SPARK_MIN_LIFE, SPARK_MAX_LIFE);
        particles.emplace_back(x, y, std::cos(angle) * speed, std::sin(angle) * speed, "spark", life,
                               SPARK_COLOR);
    }
}

void ExplosionEffect::update() {
    for (AdvancedParticle& p : particles) p.update();
    std::erase_if(particles, [](const AdvancedParticle& p) { return p.is_dead(); });
}

void ExplosionEffect::draw(Surface& screen) const {
    for (const AdvancedParticle& p : particles) p.draw(screen);
}

}  // namespace astravex
