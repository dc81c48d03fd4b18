#pragma once
#include <string>

#include "effects/celebration_text.hpp"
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

// A combo text's look at `timer` frames of `max_timer`, for a base font size.
TextLook combo_look(int timer, int max_timer = 120, int font_size_base = 56);
// The label of a combo: the count followed by a capital X.
std::string combo_label(int combo_count);

}  // namespace astravex
