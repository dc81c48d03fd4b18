#pragma once
#include <vector>

#include "astravex/entities/particle.hpp"
#include "entities/bullet_flight.hpp"
#include "platform/color.hpp"
#include "platform/surface.hpp"

namespace astravex::entities {

// The boss's shot: flies like the play bullet, shows a white body ringed in its colour
// and trails boss particles.
class Bullet : public bullet_flight::BulletBody<Particle> {
public:
    using BulletBody::BulletBody;

    void update();
    void draw(Surface& screen) const;
};

}  // namespace astravex::entities
