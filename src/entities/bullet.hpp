#pragma once
#include <vector>

#include "effects/particle.hpp"
#include "platform/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A shot of the player or of an ordinary enemy: a small ellipse flying at a constant
// velocity with a trail of particles. Its owner removes it; it never ends its own flight.
class Bullet {
public:
    Bullet(double x, double y, double speed, Color color, bool is_player = true);

    void update();
    void draw(Surface& screen) const;

    double x, y;
    double speed;
    Color color;
    int width;
    int height = 6;
    bool is_player;
    double velocity_x;
    double velocity_y = 0;
    std::vector<Particle> trail_particles;
    bool is_fire_bullet = false;
    std::vector<Particle> fire_particles;
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

}  // namespace astravex
