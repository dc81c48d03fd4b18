#pragma once
#include <vector>

#include "astravex/entities/bullet.hpp"

namespace astravex::entities {

// The end-of-stage boss; it owns its bullets.
class Boss {
public:
    int health = 0;
    std::vector<Bullet> bullets;
};

}  // namespace astravex::entities
