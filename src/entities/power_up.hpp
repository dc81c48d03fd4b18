#pragma once
#include <string>

#include "platform/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A collectable token drifting in from the right: a pulsing, lettered, glowing disc. The
// ship applies its effect; the token only moves and draws.
class PowerUp {
public:
    PowerUp(int x, int y, std::string power_type);

    void update();
    void draw(Surface& screen) const;
    // The disc's radius now: it breathes between 12 and 18 pixels.
    int radius() const;

    bool removed = false;
    int x, y;
    int width = 30, height = 30;
    std::string power_type;
    int speed = 2;
    double pulse_timer = 0;
};

}  // namespace astravex
