#pragma once
#include "platform/surface.hpp"

namespace astravex {

// The ramming combo counter "{count}X" with a white halo, drifting up and right for two seconds.
class CollisionComboText {
public:
    CollisionComboText(double x, double y, int combo_count);
    void update();
    bool draw(Surface& screen) const;  // false once finished

    double x, y;
    int combo_count;
    int timer = 0;
    int max_timer = 120;
    int font_size_base = 56;
};

}  // namespace astravex
