#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/surface.hpp"

namespace astravex {

// The picture the window showed before: SDL's software linear stretch of the whole canvas
// to the window's size, copied in at the shake offset over black.
inline Surface reference(const Surface& canvas, int w, int h, int dx, int dy) {
    Surface stretched(w, h);
    EXPECT_EQ(SDL_SoftStretchLinear(canvas.sdl(), nullptr, stretched.sdl(), nullptr), 0) << SDL_GetError();
    Surface out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx, sy = y - dy;
            const bool inside = sx >= 0 && sx < w && sy >= 0 && sy < h;
            out.row(y)[x] = inside ? stretched.row(sy)[sx] : 0xFF000000u;
        }
    return out;
}

inline int channel_difference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

}  // namespace astravex
