#pragma once
#include <string>

namespace astravex {

// A collectable that drifts in from the right.
class PowerUp {
public:
    double x = 0, y = 0;
    std::string kind;
    bool removed = false;  // marked by a walk that takes it out; swept after the walk
};

}  // namespace astravex
