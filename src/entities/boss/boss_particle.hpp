#pragma once
#include "effects/particle.hpp"

namespace astravex {

// The boss's particle: moves like the play particle but keeps its size and fades out
// through transparency instead of darkening.
class BossParticle : public Particle {
public:
    using Particle::Particle;
    void draw(Surface& screen) const;
};

}  // namespace astravex
