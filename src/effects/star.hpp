#pragma once
#include <string>

#include "platform/surface.hpp"

namespace astravex {

// A coloured dot that twinkles with the beat. Side-scrolling stars drift left across the
// play field; the others fall down the credits.
class Star {
public:
    explicit Star(bool side_scrolling = false);

    void update();
    void draw(Surface& screen, double beat_pulse = 0) const;

    // Declared in the order the constructor draws their random values; replays rely on it.
    double x, y;
    double speed;  // pixels per frame
    int size;      // radius before the beat swells it
    int color_intensity;
    std::string base_color;  // "white", "red", "blue", "yellow", "cyan" or "magenta"
    double pulse_offset;     // each star's own phase, so the field shimmers rather than flashes
    bool side_scrolling;
};

}  // namespace astravex
