#pragma once
#include <vector>

#include "effects/advanced_particle.hpp"

namespace astravex {

// Whose end a burst marks; each burns in its own colours.
enum class ExplosionKind { Enemy, Player, Boss };

// A burst of advanced particles in the palette of its kind; dead once its last particle
// has died.
class ExplosionEffect {
public:
    ExplosionEffect(double x, double y, ExplosionKind explosion_type, double scale = 1.0);

    void create_explosion();
    void update();
    void draw(Surface& screen) const;
    bool is_dead() const { return particles.empty(); }

    double x, y;
    std::vector<AdvancedParticle> particles;
    ExplosionKind explosion_type;
    double scale;
};

}  // namespace astravex
