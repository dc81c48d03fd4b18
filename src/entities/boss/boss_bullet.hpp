#pragma once
#include <vector>

#include "core/color.hpp"
#include "entities/boss/boss_particle.hpp"
#include "entities/bullet_flight.hpp"
#include "platform/surface.hpp"

namespace astravex {

// The boss's shot: flies like the play bullet, shows a white body ringed in its colour
// and trails boss particles.
class BossBullet : public bullet_flight::BulletBody<BossParticle> {
public:
    using BulletBody::BulletBody;

    void update();
    void draw(Surface& screen) const;
};

}  // namespace astravex
