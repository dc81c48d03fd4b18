#pragma once

namespace astravex {

// A point or a velocity on the canvas, in pixels.
struct Vec2 {
    double x = 0, y = 0;
};

// A box on the canvas: its top-left corner and its size, in whole pixels.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Whether two boxes (anything with x, y, w and h) overlap; boxes that only touch do not.
template <class Box>
constexpr bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace astravex
