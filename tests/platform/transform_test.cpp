/*
 * Checks how surfaces are scaled, smoothly scaled and rotated, and that turning a scaled picture
 * in one call gives the same pixels as doing the two steps in turn. Small hand-made pictures have
 * answers worked out by hand. Larger patterned ones are compared pixel by pixel with a second
 * route to the same answer, either the plain bilinear formula or a scale followed by a rotation.
 * Where two surfaces are read side by side, their sizes are asserted first, so that a wrong size
 * ends the test before a row is indexed past its end.
 */
#include "platform/transform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/draw.hpp"

namespace astravex {
namespace {

const Color RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};

// Four different colours, so a pixel that lands in the wrong quarter shows up as a wrong colour.
Surface quadrants() {
    Surface s(2, 2);
    s.set_at(0, 0, RED);
    s.set_at(1, 0, GREEN);
    s.set_at(0, 1, BLUE);
    s.set_at(1, 1, WHITE);
    return s;
}

// Vertical stripes one pixel wide, white on even columns.
Surface stripes(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_at(x, y, x % 2 == 0 ? WHITE : BLACK);
    return s;
}

// Integer division names the source pixel: output (3, 5) must equal source (3 / 2, 5 / 3) = (1,
// 1), which is white. A zero width or an empty source must give an empty surface.
TEST(Scale, NearestRepeatsPixelsExactly) {
    const Surface src = quadrants();
    const Surface big = scale(src, 4, 6);
    ASSERT_EQ(big.width(), 4);
    ASSERT_EQ(big.height(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(big.get_at(x, y), src.get_at(x / 2, y / 3)) << x << "," << y;
    EXPECT_TRUE(scale(src, 0, 3).empty());
    EXPECT_TRUE(scale(Surface(), 3, 3).empty());
}

// The left pixel averages 255, 0, 255 to 170 and the right one 0, 255, 0 to 85. Sampling a single
// source pixel would give 0 or 255 instead.
TEST(SmoothScale, ShrinkingAveragesEverySourcePixel) {
    // Three stripes into each output pixel: white-black-white, then black-white-black.
    const Surface small = smooth_scale(stripes(6, 3), 2, 1);
    EXPECT_NEAR(small.get_at(0, 0).r, 170, 1);
    EXPECT_NEAR(small.get_at(1, 0).r, 85, 1);
    EXPECT_EQ(small.get_at(0, 0).a, 255);
}

// Colour is weighted by alpha, so half the coverage halves the alpha to about 128 but leaves red
// at 255. A plain average of the channels would darken red to about 128 as well.
TEST(SmoothScale, TransparentNeighboursLendNoColour) {
    Surface src(2, 1);
    src.set_at(0, 0, RED);  // beside transparent black
    const Color c = smooth_scale(src, 1, 1).get_at(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.a, 128, 1);
}

TEST(SmoothScale, EnlargingBlendsBetweenNeighboursAndKeepsTheEnds) {
    Surface src(2, 1);
    src.set_at(0, 0, BLACK);
    src.set_at(1, 0, WHITE);
    const Surface wide = smooth_scale(src, 8, 1);
    EXPECT_EQ(wide.get_at(0, 0), BLACK);
    EXPECT_EQ(wide.get_at(7, 0), WHITE);
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide.get_at(x, 0).r, wide.get_at(x - 1, 0).r) << x;
    EXPECT_GT(wide.get_at(4, 0).r, 0);
    EXPECT_LT(wide.get_at(3, 0).r, 255);
}

// A 4x2 picture becomes 2x4. The red top-right pixel (3, 0) goes to the top left at 90 degrees, to
// the bottom right (1, 3) at -90 and to the bottom left (0, 1) at 180.
TEST(Rotate, QuarterTurnsMovePixelsExactly) {
    Surface src(4, 2);
    fill(src, BLUE);
    src.set_at(3, 0, RED);  // top-right
    const Surface ccw = rotate(src, 90);
    ASSERT_EQ(ccw.width(), 2);
    ASSERT_EQ(ccw.height(), 4);
    EXPECT_EQ(ccw.get_at(0, 0), RED);  // counter-clockwise: the right side turns to the top
    EXPECT_EQ(ccw.get_at(1, 3), BLUE);
    const Surface cw = rotate(src, -90);
    EXPECT_EQ(cw.get_at(1, 3), RED);
    const Surface half = rotate(src, 180);
    EXPECT_EQ(half.get_at(0, 1), RED);
    const Surface none = rotate(src, 0);
    EXPECT_EQ(none.width(), 4);
    EXPECT_EQ(none.get_at(3, 0), RED);
}

TEST(Rotate, OddAnglesGrowTheBoxWithTransparentCorners) {
    Surface src(10, 10);
    fill(src, GREEN);
    const Surface turned = rotate(src, 45);
    EXPECT_EQ(turned.width(), 15);  // 10 * sqrt(2) rounded up
    EXPECT_EQ(turned.height(), 15);
    EXPECT_EQ(turned.get_at(0, 0).a, 0);
    EXPECT_EQ(turned.get_at(14, 14).a, 0);
    EXPECT_EQ(turned.get_at(7, 7), GREEN);
    // This pixel's centre is 6 above the middle, inside the half diagonal of 7.07. It maps back to
    // about (8.74, 0.26), whose four neighbours all lie within the 10x10 source, so it is fully
    // opaque.
    EXPECT_EQ(turned.get_at(7, 1).a, 255);  // a corner now points up
}

// The rotation written plainly: every output pixel a bilinear read of premultiplied
// neighbours, with nothing skipped. The real one skips clear corners and clear
// neighbourhoods; it must land on the very same bits.
uint32_t plain_rotated_pixel(const Surface& src, double c, double s, int out_w, int out_h, int x, int y) {
    // Works backwards from the centre of the output pixel to a source position. For a 4x2 source
    // at 90 degrees, output (0, 0) has dx = -0.5 and dy = -1.5, so sx = 2 + 1.5 - 0.5 = 3 and sy =
    // 1 - 0.5 - 0.5 = 0, the top-right pixel.
    const double dx = x + 0.5 - out_w / 2.0, dy = y + 0.5 - out_h / 2.0;
    const double sx = src.width() / 2.0 + dx * c - dy * s - 0.5;
    const double sy = src.height() / 2.0 + dx * s + dy * c - 0.5;
    const double fx = std::floor(sx), fy = std::floor(sy);
    // Positions stay in double and only the weights are narrowed to float. The result is compared
    // bit for bit, so a change of precision here can break the match.
    const auto wx = static_cast<float>(sx - fx), wy = static_cast<float>(sy - fy);
    const float weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    std::array<float, 4> sum{};  // r, g, b, a
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k steps right and bit 1 steps down, in the order of the weights. Near the
        // border the coordinates can be -1 or equal to the size, so this relies on get_at
        // accepting positions outside the surface.
        const Color p = src.get_at(static_cast<int>(fx) + (k & 1), static_cast<int>(fy) + (k >> 1));
        const float share = static_cast<float>(p.a) / 255.0f;
        const std::array<float, 4> texel{p.r * share, p.g * share, p.b * share, static_cast<float>(p.a)};
        for (int ch = 0; ch < 4; ++ch) sum[ch] += texel[ch] * weights[k];
    }
    // An alpha below one half would round to 0 anyway, and leaving here keeps the division below
    // away from zero.
    if (sum[3] < 0.5f) return 0;
    const float unmul = 255.0f / sum[3];
    auto level = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return level(sum[3]) << 24 | level(sum[0] * unmul) << 16 | level(sum[1] * unmul) << 8 |
           level(sum[2] * unmul);
}

TEST(Rotate, MatchesThePlainBilinearTurnBitForBit) {
    // Clear, half-clear and opaque pixels side by side, some clear ones keeping a colour.
    Surface src(23, 11);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // The kinds 0 to 6 give alpha 0, 0, 80, 120, 255, 255, 255. The colour factors keep
            // each channel within 255 over 23x11 pixels; red, for example, peaks at 11 * 22 = 242.
            const int kind = (x * 5 + y * 3) % 7;
            const int alpha = kind < 2 ? 0 : kind < 4 ? 40 * kind : 255;
            src.set_at(x, y, Color(11 * x, 23 * y, 7 * (x + y), alpha));
        }
    // Enlarged, most neighbourhoods are four equal pixels, which the rotation copies.
    const Surface enlarged = scale(src, src.width() * 3, src.height() * 3);
    // Without as_const the list would mix Surface* and const Surface*, and its type could not be
    // deduced.
    for (const Surface* picture_of : {&std::as_const(src), &enlarged}) {
        const Surface& picture = *picture_of;
        // Off the quarter turns, whose sines and cosines the rotation snaps (the test above).
        for (double degrees : {0.5, 13.25, 45.0, 91.5, 200.0, -33.3, 359.5, 720.5}) {
            const Surface turned = rotate(picture, degrees);
            const double radians = degrees * std::numbers::pi / 180.0;
            const double c = std::cos(radians), s = std::sin(radians);
            for (int y = 0; y < turned.height(); ++y)
                for (int x = 0; x < turned.width(); ++x)
                    ASSERT_EQ(turned.row(y)[x],
                              plain_rotated_pixel(picture, c, s, turned.width(), turned.height(), x, y))
                        << picture.width() << " wide, " << degrees << " degrees at " << x << "," << y;
        }
    }
}

TEST(Rotate, OfAScaleWithoutBuildingItMatchesScalingThenTurning) {
    Surface src(9, 6);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.set_at(
                x, y,
                Color(29 * x, 41 * y, 13 * (x + y), (x + 2 * y) % 4 == 0 ? 0 : 60 * ((x + y) % 4) + 75));
    // Opacity belongs to the surface and not to its pixels, so it is checked separately from the
    // rows below.
    src.set_opacity(150);
    // Whole and uneven enlargements, a shrink, and one axis of each.
    const std::pair<int, int> sizes[] = {{36, 24}, {20, 13}, {5, 4}, {9, 17}, {1, 1}};
    for (const auto& [width, height] : sizes)
        for (double degrees : {0.0, 7.5, 90.0, 133.7, -61.0}) {
            const Surface expected = rotate(scale(src, width, height), degrees);
            const Surface turned = rotate_scaled(src, width, height, degrees);
            ASSERT_EQ(turned.width(), expected.width());
            ASSERT_EQ(turned.height(), expected.height());
            EXPECT_EQ(turned.opacity(), 150);
            for (int y = 0; y < turned.height(); ++y)
                for (int x = 0; x < turned.width(); ++x)
                    ASSERT_EQ(turned.row(y)[x], expected.row(y)[x])
                        << width << "x" << height << ", " << degrees << " degrees at " << x << "," << y;
        }
    EXPECT_TRUE(rotate_scaled(src, 0, 5, 30).empty());
}

}  // namespace
}  // namespace astravex
