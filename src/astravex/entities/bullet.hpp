#pragma once
#include <vector>

#include "astravex/entities/particle.hpp"
#include "platform/color.hpp"
#include "platform/surface.hpp"

namespace astravex::entities {

// The boss's shot: flies like the play bullet, shows a white body ringed in its colour
// and trails boss particles.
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
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

}  // namespace astravex::entities
