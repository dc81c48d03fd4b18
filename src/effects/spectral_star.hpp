#pragma once
#include "platform/surface.hpp"

namespace astravex {

// A tunnel star whose colour cycles through the spectrum with time and the beat, and
// glows on strong beats once it is near.
class SpectralStar {
public:
    SpectralStar();

    void reset();
    // speed in depth units per second, dt in seconds; the depth left becomes the streak's start.
    void update(double speed, double dt);
    // time_offset: the wall-clock time in seconds.
    void draw(Surface& surface, double time_offset, double beat_factor) const;

    double x = 0, y = 0;  // tunnel units around the canvas centre
    double z = 1;         // depth, 1 (nearest) to FAR_DEPTH
    double pz = 1;        // depth a step before
    double hue_offset = 0;

    static constexpr double FAR_DEPTH = 1024;
};

}  // namespace astravex
