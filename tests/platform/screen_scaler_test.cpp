#include "platform/screen_scaler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "stretch_reference.hpp"

namespace astravex {
namespace {

// Noise in every channel, alpha included: the hardest picture to filter, and every channel
// wrong somewhere if the channels or the columns were crossed.
Surface noise(int w, int h) {
    Surface canvas(w, h);
    std::mt19937 generator(static_cast<unsigned>(w * 7919 + h));
    for (int y = 0; y < h; ++y)
        for (uint32_t& pixel : std::span(canvas.row(y), static_cast<size_t>(w))) pixel = generator();
    return canvas;
}

struct Case {
    const char* name;
    int canvas_w, canvas_h, w, h, dx, dy;
};

// Up, down, non-integer and integer factors, each axis alone, odd sizes, the game's own
// canvas on a common screen, shakes either way and one that uncovers the whole window.
const Case CASES[] = {
    {"up, non-integer", 64, 48, 150, 101, 0, 0},
    {"up, shaken", 64, 48, 150, 101, 3, -2},
    {"up twice", 32, 24, 64, 48, -1, 1},
    {"down, shaken", 64, 48, 41, 30, -5, 4},
    {"wider only", 64, 48, 97, 48, 2, 0},
    {"taller only", 64, 48, 64, 77, 0, -3},
    {"one to one, shaken", 40, 30, 40, 30, 7, -5},
    {"odd sizes, shaken", 33, 17, 101, 77, 7, 5},
    {"tiny canvas", 2, 2, 19, 13, 1, 1},
    {"shaken off the window", 64, 48, 80, 60, 90, -70},
    {"canvas to 1366 x 768", 1024, 768, 1366, 768, -4, 3},
    {"as the canvas to 1920 x 1080", 128, 96, 240, 135, 6, -6},
};

// Every lane width this processor has gives the same picture, within three levels of a
// channel of the old one (which cuts the fractions off after each of its two passes, where
// ours rounds them); the uncovered edge is black, and the target's row padding is left alone.
TEST(ScreenScalerTest, MatchesTheSoftwareStretchAtItsOffset) {
    constexpr uint32_t PADDING = 0x12345678u;
    constexpr int EXTRA = 3;  // pixels of padding after each target row
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Surface canvas = noise(c.canvas_w, c.canvas_h);
        const Surface expected = reference(canvas, c.w, c.h, c.dx, c.dy);
        std::vector<uint32_t> first;
        for (const ScalerLanes lanes : {ScalerLanes::Widest, ScalerLanes::Sse2, ScalerLanes::Portable}) {
            SCOPED_TRACE(static_cast<int>(lanes));
            const ptrdiff_t stride = c.w + EXTRA;
            std::vector<uint32_t> pixels(static_cast<size_t>(stride * c.h), PADDING);
            ScreenScaler scaler(lanes);
            // Twice: the second frame must not lean on rows kept from the first.
            const Surface other = noise(c.canvas_w + 1, c.canvas_h);
            scaler.scale(other, {pixels.data(), c.w, c.h, stride}, c.dx + 1, c.dy);
            scaler.scale(canvas, {pixels.data(), c.w, c.h, stride}, c.dx, c.dy);
            int worst = 0, wrong_edge = 0, padding_touched = 0;
            for (int y = 0; y < c.h; ++y) {
                for (int x = 0; x < c.w; ++x) {
                    const uint32_t got = pixels[static_cast<size_t>(y * stride + x)],
                                   want = expected.row(y)[x];
                    const bool uncovered = x < c.dx || x >= c.w + c.dx || y < c.dy || y >= c.h + c.dy;
                    if (uncovered)
                        wrong_edge += (got & 0xFFFFFFu) != 0 ? 1 : 0;
                    else
                        worst = std::max(worst, channel_difference(got, want));
                }
                for (int x = c.w; x < stride; ++x)
                    padding_touched += pixels[static_cast<size_t>(y * stride + x)] != PADDING ? 1 : 0;
            }
            EXPECT_LE(worst, 3);
            EXPECT_EQ(wrong_edge, 0);
            EXPECT_EQ(padding_touched, 0);
            if (first.empty())
                first = pixels;
            else
                EXPECT_TRUE(pixels == first) << "the lanes disagree";
        }
    }
}

}  // namespace
}  // namespace astravex
