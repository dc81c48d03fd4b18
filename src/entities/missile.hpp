#pragma once

namespace astravex {

// A homing missile bought in the shop.
class Missile {
public:
    double x = 0, y = 0;
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

}  // namespace astravex
