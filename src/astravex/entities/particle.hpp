#pragma once
#include "effects/particle.hpp"

namespace astravex::entities {

// The boss's particle: moves like the play particle but keeps its size and fades out
// through transparency instead of darkening.
class Particle : public astravex::Particle {
public:
    using astravex::Particle::Particle;
    void draw(Surface& screen) const;
};

}  // namespace astravex::entities
