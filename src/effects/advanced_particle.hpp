#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A burst's two kinds of particle: the fire of the blast, and sparks that glow.
enum class BurstParticle { Explosion, Spark };

// The particle of explosion bursts: drag, gravity by kind, and for sparks an additive glow.
class AdvancedParticle {
public:
    AdvancedParticle(double x, double y, double velocity_x, double velocity_y,
                     BurstParticle particle_type = BurstParticle::Spark, int life_span = 60,
                     Color color = {255, 255, 255});

    void update();
    void draw(Surface& screen) const;
    bool is_dead() const { return age >= life_span; }

    double x, y;
    double velocity_x, velocity_y;
    BurstParticle particle_type;
    int life_span;
    int age = 0;
    Color color;
    double size;
    double gravity;
};

}  // namespace astravex
