#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A star of the fly-through tunnel of the intro and the screens between stages, drawn as
// a streak from where it was a step before.
class DemoStar {
public:
    explicit DemoStar(Color color);

    void reset();
    // speed in depth units per second, dt in seconds; the depth left becomes the streak's start.
    void update(double speed, double dt);
    void draw(Surface& surface) const;

    Color color;
    double x = 0, y = 0;  // tunnel units around the canvas centre
    double z = 1;         // depth, 1 (nearest) to FAR_DEPTH
    double pz = 1;        // depth a step before

    static constexpr double FAR_DEPTH = 512;
};

}  // namespace astravex
