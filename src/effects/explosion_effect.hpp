#pragma once
#include <string>
#include <vector>

#include "effects/advanced_particle.hpp"

namespace astravex {

// A burst of advanced particles in the palette of "enemy", "player" or "boss"; dead once
// its last particle has died.
class ExplosionEffect {
public:
    ExplosionEffect(double x, double y, std::string explosion_type, double scale = 1.0);

    void create_explosion();
    void update();
    void draw(Surface& screen) const;
    bool is_dead() const { return particles.empty(); }

    double x, y;
    std::vector<AdvancedParticle> particles;
    std::string explosion_type;
    double scale;
};

}  // namespace astravex
