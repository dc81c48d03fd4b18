#pragma once
#include <vector>

#include "core/color.hpp"
#include "effects/particle.hpp"
#include "entities/bullet_flight.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A shot of the player or of an ordinary enemy: a small ellipse flying at a constant
// velocity with a trail of particles. Its owner removes it; it never ends its own flight.
class Bullet : public bullet_flight::BulletBody<Particle> {
public:
    using BulletBody::BulletBody;

    void update();
    void draw(Surface& screen) const;

    bool is_fire_bullet = false;
    std::vector<Particle> fire_particles;
};

}  // namespace astravex
