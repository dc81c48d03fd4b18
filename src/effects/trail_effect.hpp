#pragma once
#include <deque>

#include "core/color.hpp"
#include "platform/draw.hpp"
#include "platform/surface.hpp"

namespace astravex {

// A fading polyline through the last positions of a moving object, oldest first.
class TrailEffect {
public:
    explicit TrailEffect(int length = 10) : max_length(length) {}

    void add_point(double x, double y);
    void draw(Surface& screen, Color color = {100, 150, 255}, int width = 3) const;

    std::deque<Vec2> points;
    int max_length;
};

}  // namespace astravex
