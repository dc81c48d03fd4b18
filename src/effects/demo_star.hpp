#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A star of the fly-through tunnel of the intro and the screens between stages, drawn as
// a streak from where it was at the last draw.
class DemoStar {
public:
    explicit DemoStar(Color color);

    void reset();
    // speed in depth units per second, dt in seconds.
    void update(double speed, double dt);
    // Also remembers the depth drawn at, so the next streak starts there.
    void draw(Surface& surface);

    Color color;
    double x = 0, y = 0;  // tunnel units around the canvas centre
    double z = 1;         // depth, 1 (nearest) to FAR_DEPTH
    double pz = 1;        // depth at the previous draw

    static constexpr double FAR_DEPTH = 512;
};

}  // namespace astravex
