/*
 * Pins down the exact pixels that circles, ellipses, rectangles, lines and polygons cover when
 * they lie fully inside the surface. Most tests draw on a fresh, unpainted surface and then
 * measure it by its extent, by counts per row, column or surface, or by probing single pixels. The
 * expected numbers come from plain geometry, so they also fix the conventions: whether an end
 * pixel is included, which way an outline grows, and who owns a pixel on an edge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pixel_helpers.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

using namespace testing_pixels;

const Color INK{255, 255, 255};

// The parameter is the radius; the list of radii is given where the suite is instantiated below.
class CircleExtent : public ::testing::TestWithParam<int> {};

// Radii on both sides of the small-radius table, which has its own code path.
TEST_P(CircleExtent, SpansTwoRadiiPlusOneAndCoversTheDisc) {
    const int r = GetParam();
    // Centre r + 5 in a surface of 2r + 11 leaves five clear pixels on each side, so a disc that
    // came out too large would be seen and not clipped away.
    Surface s(2 * r + 11, 2 * r + 11);
    const int c = r + 5;
    fill_circle(s, c, c, r, INK);
    const Extent e = extent(s);
    EXPECT_EQ(e.left, c - r);
    EXPECT_EQ(e.right, c + r);
    EXPECT_EQ(e.top, c - r);
    EXPECT_EQ(e.bottom, c + r);
    int inside = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // A pixel belongs to the disc when its distance is at most r, the rim included. With r
            // = 2, an offset of (1, 1) gives 2 <= 4 and is in, while (2, 1) gives 5 and is out.
            const bool in = (x - c) * (x - c) + (y - c) * (y - c) <= r * r;
            inside += in ? 1 : 0;
            ASSERT_EQ(painted(s, x, y), in) << "pixel " << x << "," << y;
        }
    EXPECT_EQ(count_painted(s), inside);
}

INSTANTIATE_TEST_SUITE_P(Radii, CircleExtent, ::testing::Values(1, 2, 4, 7, 32, 33, 60));

TEST(Circle, RingGrowsInwardByItsWidth) {
    Surface s(41, 41);
    circle(s, 20, 20, 10, INK, 3);
    // Along the centre row the ring holds distances 8, 9, 10 and nothing nearer.
    for (int d = 0; d <= 12; ++d) {
        const bool expected = d >= 8 && d <= 10;
        EXPECT_EQ(painted(s, 20 + d, 20), expected) << "right, distance " << d;
        EXPECT_EQ(painted(s, 20 - d, 20), expected) << "left, distance " << d;
        EXPECT_EQ(painted(s, 20, 20 + d), expected) << "down, distance " << d;
    }
}

TEST(Circle, WidthAtLeastTheRadiusFillsAndNonPositiveSizesDrawNothing) {
    struct Case {
        int radius, width, expected;
    };
    Surface reference(21, 21);
    fill_circle(reference, 10, 10, 6, INK);
    const int disc = count_painted(reference);
    // A width equal to or above the radius leaves no hole and must match the filled disc, pixel
    // count for pixel count. A zero width, a zero radius or a negative radius paints nothing, even
    // when the other value is valid.
    for (const Case& c : {Case{6, 6, disc}, Case{6, 9, disc}, Case{6, 0, 0}, Case{0, 3, 0}, Case{-4, 3, 0}}) {
        Surface s(21, 21);
        circle(s, 10, 10, c.radius, INK, c.width);
        EXPECT_EQ(count_painted(s), c.expected) << "radius " << c.radius << " width " << c.width;
    }
}

TEST(Ellipse, FilledEllipseFillsItsBoxExtentSymmetrically) {
    struct Case {
        Rect box;
    };
    // The boxes mix even and odd sides, a flat shape and a single pixel, where a centre falling on
    // or between pixels matters.
    for (const Case& c :
         {Case{{2, 3, 10, 6}}, Case{{1, 1, 7, 13}}, Case{{0, 0, 30, 4}}, Case{{5, 5, 1, 1}}}) {
        Surface s(40, 40);
        fill_ellipse(s, c.box, INK);
        const Extent e = extent(s);
        EXPECT_EQ(e.top, c.box.y);
        EXPECT_EQ(e.bottom, c.box.y + c.box.h - 1);
        // Top and bottom must be reached exactly, but the sides are merely not to be exceeded
        // here; the wide case at the end checks that they are reached.
        EXPECT_GE(e.left, c.box.x);
        EXPECT_LE(e.right, c.box.x + c.box.w - 1);
        // Mirror symmetry about both axes of the box.
        for (int y = c.box.y; y < c.box.y + c.box.h; ++y)
            for (int x = c.box.x; x < c.box.x + c.box.w; ++x) {
                // The mirror of column x in the box is 2 * box.x + box.w - 1 - x: for a box at 2
                // that is 10 wide, column 2 pairs with 11.
                ASSERT_EQ(painted(s, x, y), painted(s, 2 * c.box.x + c.box.w - 1 - x, y));
                ASSERT_EQ(painted(s, x, y), painted(s, x, 2 * c.box.y + c.box.h - 1 - y));
            }
    }
    Surface wide(40, 40);
    fill_ellipse(wide, {2, 3, 10, 6}, INK);
    EXPECT_EQ(count_in_row(wide, 5), 10);  // the middle rows reach the box's sides
}

TEST(Ellipse, OutlineIsARingOfItsWidthInsideTheBox) {
    Surface s(40, 30);
    ellipse(s, {0, 0, 40, 30}, INK, 3);
    EXPECT_FALSE(painted(s, 20, 15));
    // The centre is (20, 15), so row 15 meets the ring's left side at columns 0 to 2, and column 3
    // is already in the hole.
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(painted(s, x, 15)) << x;
    EXPECT_FALSE(painted(s, 3, 15));
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(painted(s, 20, y)) << y;
    EXPECT_FALSE(painted(s, 20, 3));
    Surface thick(20, 10);
    ellipse(thick, {0, 0, 20, 10}, INK, 5);
    EXPECT_TRUE(painted(thick, 10, 5));  // a width reaching the middle fills it
}

TEST(Rect, OutlineGrowsInwardAndFillCoversTheBox) {
    Surface s(20, 20);
    rect(s, {2, 3, 10, 8}, INK, 2);
    const Extent e = extent(s);
    EXPECT_EQ(e.left, 2);
    EXPECT_EQ(e.top, 3);
    EXPECT_EQ(e.right, 11);
    EXPECT_EQ(e.bottom, 10);
    // Taking 2 off each side of the 10 by 8 box leaves a 6 by 4 hole, so 80 - 24 = 56 pixels are
    // painted and no corner is missing.
    EXPECT_EQ(count_painted(s), 10 * 8 - 6 * 4);
    Surface filled(20, 20);
    fill_rect(filled, {2, 3, 10, 8}, INK);
    EXPECT_EQ(count_painted(filled), 80);
}

TEST(Line, ThinLineTouchesEveryColumnOnceWithBothEnds) {
    Surface s(20, 20);
    line(s, {0, 0}, {9, 3}, INK);
    // The line is wider than tall, so it advances one column at a time: ten columns, ten pixels.
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(count_in_column(s, x), 1) << x;
    EXPECT_TRUE(painted(s, 0, 0));
    EXPECT_TRUE(painted(s, 9, 3));
    EXPECT_EQ(count_painted(s), 10);
    Surface steep(20, 20);
    // Taller than wide and drawn from the lower end to the upper one, so here it is the rows that
    // hold one pixel each, and the direction is reversed.
    line(steep, {3, 15}, {1, 2}, INK);
    for (int y = 2; y <= 15; ++y) EXPECT_EQ(count_in_row(steep, y), 1) << y;
}

TEST(Line, ThickLinesAreTheirWidthAcross) {
    struct Case {
        Vec2 a, b;
        int width;
        bool horizontal;
    };
    // Even widths have no middle pixel and are where an off-by-one would show. The last case runs
    // right to left.
    for (const Case& c : {Case{{5, 10}, {25, 10}, 3, true}, Case{{5, 10}, {25, 10}, 4, true},
                          Case{{10, 5}, {10, 25}, 5, false}, Case{{25, 10}, {5, 10}, 2, true}}) {
        Surface s(32, 32);
        line(s, c.a, c.b, INK, c.width);
        const int across = c.horizontal ? count_in_column(s, 15) : count_in_row(s, 15);
        EXPECT_EQ(across, c.width);
        const Extent e = extent(s);
        // The ends reach the end pixels, as a thin line's do.
        EXPECT_EQ(c.horizontal ? e.w() : e.h(), 21);
    }
    // At 45 degrees a band 4 wide cuts a column over 4 * sqrt(2) pixels.
    Surface diagonal(40, 40);
    line(diagonal, {5, 5}, {30, 30}, INK, 4);
    // 4 * sqrt(2) is about 5.66, so a column holds 5 or 6 pixels depending on where the band's
    // edges fall.
    EXPECT_GE(count_in_column(diagonal, 17), 5);
    EXPECT_LE(count_in_column(diagonal, 17), 6);
}

TEST(Line, AntiAliasedLineSharesCoverageBetweenNeighbours) {
    Surface s(20, 20);
    // Coverage is read from the red channel, which needs an opaque ground: on a transparent one
    // the ink would keep its full colour and the coverage would end up in alpha.
    fill(s, Color(0, 0, 0));
    aaline(s, {0, 0}, {19, 19}, INK);
    EXPECT_GE(s.get_at(10, 10).r, 250);  // on the line
    Surface gentle(20, 20);
    fill(gentle, Color(0, 0, 0));
    aaline(gentle, {0, 2}, {19, 7}, INK);
    // Column 10 is crossed at y = 2 + 50/19 (about 4.63): most of the colour on row 5.
    const int upper = gentle.get_at(10, 4).r, lower = gentle.get_at(10, 5).r;
    // With the crossing at 4.63, row 5 should get about 0.63 * 255 = 161 and row 4 the remaining
    // 94. Together they make one full pixel, give or take rounding.
    EXPECT_GT(upper, 40);
    EXPECT_GT(lower, upper);
    EXPECT_NEAR(upper + lower, 255, 3);
}

TEST(Polygon, FillsConvexAndConcaveShapes) {
    Surface square(16, 16);
    const std::vector<Vec2> sq = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    fill_polygon(square, sq, INK);
    // A pixel is filled when its centre is inside, so corners at 2 and 12 cover columns 2 to 11,
    // not 12.
    EXPECT_EQ(count_painted(square), 100);
    EXPECT_EQ(extent(square).left, 2);
    EXPECT_EQ(extent(square).right, 11);

    // A U shape: the notch between the arms must stay empty.
    Surface u(16, 16);
    const std::vector<Vec2> u_shape = {{0, 0}, {12, 0}, {12, 12}, {8, 12}, {8, 4}, {4, 4}, {4, 12}, {0, 12}};
    fill_polygon(u, u_shape, INK);
    // The notch spans columns 4 to 7 and rows 4 to 11, which takes 32 pixels off the 12 by 12
    // square.
    EXPECT_EQ(count_painted(u), 144 - 4 * 8);
    EXPECT_FALSE(painted(u, 6, 8));
    EXPECT_TRUE(painted(u, 2, 8));
    EXPECT_TRUE(painted(u, 10, 8));

    Surface triangle(16, 16);
    const std::vector<Vec2> tri = {{0, 0}, {10, 0}, {0, 10}};
    fill_polygon(triangle, tri, INK);
    // Pixel centres on the slanted edge fall outside: each row one shorter than the last.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(count_in_row(triangle, y), 9 - y) << y;
    EXPECT_TRUE(painted(triangle, 0, 8));
}

TEST(Polygon, OutlineClosesThePathAndPolylineLeavesItOpen) {
    const std::vector<Vec2> pts = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    Surface closed(16, 16);
    polygon(closed, pts, INK, 1);
    // Unlike a fill, an outline includes the pixels at coordinate 12, so each side spans 11
    // pixels. Four sides sharing their corners give 4 * 10 = 40.
    EXPECT_EQ(count_painted(closed), 40);
    EXPECT_TRUE(painted(closed, 2, 7));
    Surface open(16, 16);
    polyline(open, pts, INK, 1);
    // Column 2 is the side from the last point back to the first, which a polyline does not draw.
    EXPECT_FALSE(painted(open, 2, 7));
    EXPECT_TRUE(painted(open, 12, 7));
    Surface wide(16, 16);
    polygon(wide, pts, INK, 3);
    // Column 7 crosses the top and the bottom side, 3 pixels each.
    EXPECT_EQ(count_in_column(wide, 7), 6);
    EXPECT_FALSE(painted(wide, 7, 7));
}

}  // namespace
}  // namespace astravex
