#pragma once
#include <vector>

#include "entities/bullet.hpp"

namespace astravex {

// An enemy ship. Its box and its own bullets are all the run lifecycle needs of it:
// removing an enemy removes the shots it still has in flight.
class Enemy {
public:
    double x = 0, y = 0;
    int width = 0, height = 0;
    std::vector<Bullet> bullets;
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

}  // namespace astravex
