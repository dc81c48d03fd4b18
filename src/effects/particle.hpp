#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A spark of the play field: flies straight, bent by gravity, and dies after
// `life_span` frames. Drawn darkening toward black and shrinking to a pixel.
class Particle {
public:
    Particle(double x, double y, Color color, double velocity_x, double velocity_y, int life_span);

    void update();
    void draw(Surface& screen) const;
    bool is_dead() const { return age >= life_span; }

    double x, y;
    Color color;
    double velocity_x, velocity_y;
    int life_span;
    int age = 0;  // an owner may set it negative to delay the particle
    int size;     // radius; random 2..5, owners may overwrite it
};

}  // namespace astravex
