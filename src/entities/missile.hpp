#pragma once

namespace astravex {

// A homing missile bought in the shop.
class Missile {
public:
    double x = 0, y = 0;
};

}  // namespace astravex
