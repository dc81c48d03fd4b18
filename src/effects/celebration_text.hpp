#pragma once
#include <string>

#include "platform/surface.hpp"

namespace astravex {

// The size and opacity a floating text is drawn at on one frame.
struct TextLook {
    int font_size;
    int alpha;
};

// A yellow word that pops up, holds and shrinks away while rising, for one second.
class CelebrationText {
public:
    CelebrationText(double x, double y, std::string text);
    void update();
    bool draw(Surface& screen) const;  // false once finished (then nothing is drawn)
    bool finished() const { return timer >= max_timer; }

    double x, y;
    std::string text;
    int timer = 0;
    int max_timer = 60;
    int font_size_base = 48;
};

// A celebration text's look at `timer` frames of `max_timer`, for a base font size.
TextLook celebration_look(int timer, int max_timer = 60, int font_size_base = 48);

}  // namespace astravex
