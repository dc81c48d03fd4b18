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

}  // namespace astravex
