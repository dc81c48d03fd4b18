#pragma once
#include <algorithm>
#include <cmath>

namespace astravex {

// A shop fire bullet hits 20 % harder than an ordinary one.
constexpr double FIRE_BULLET_DAMAGE = 1.2;

// Hits of fractional damage dealt in whole points: the fraction left over is owed to the
// next hit, so 1.2 a hit deals 1, 1, 1, 1, 2 rather than always 1.
class DamageCarry {
public:
    int take(double damage) {
        const double total = damage + owed_;
        const int whole = static_cast<int>(std::floor(total + TOLERANCE));
        owed_ = std::max(0.0, total - whole);
        return whole;
    }
    double owed() const { return owed_; }

private:
    // Tenths added in binary fall a hair short of the whole number: 1.2 five times must
    // reach 6, not 5.999...
    static constexpr double TOLERANCE = 1e-9;
    double owed_ = 0;
};

}  // namespace astravex
