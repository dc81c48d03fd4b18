/*
 * Runs one list of drawing primitives through positions where part or all of the shape is off the
 * surface. The list wraps each primitive in a function taking a surface and a centre point, so the
 * tests can loop over it without knowing the shapes. Partly visible shapes are judged by the
 * extent of what they painted, distant ones by a count of zero. Separate cases use sizes and
 * coordinates far beyond the surface, and a surface with no pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "pixel_helpers.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

using namespace testing_pixels;

const Color INK{255, 255, 255};
// Translucent, so shapes drawn with it take the blending route instead of a plain overwrite. Over
// black it still leaves about 100 per channel, clearly different from the background.
const Color GLAZE{255, 255, 255, 100};
const Color BACKGROUND{0, 0, 0};
constexpr int SIDE = 24;

// Opaque black, so that additive shapes show as well as the others.
Surface board() {
    Surface s(SIDE, SIDE);
    fill(s, BACKGROUND);
    return s;
}

// Every primitive, drawn around a centre point with a size of about 8 pixels.
using Draw = std::function<void(Surface&, int, int)>;

// A new primitive added here is picked up by the edge, far-away and empty-surface tests. It must
// stay within 9 pixels of its centre point, or the edge test's bounds will fail.
std::vector<std::pair<std::string, Draw>> primitives() {
    return {
        {"fill_circle", [](Surface& s, int x, int y) { fill_circle(s, x, y, 8, INK); }},
        {"circle", [](Surface& s, int x, int y) { circle(s, x, y, 8, GLAZE, 2, Blend::Add); }},
        {"fill_ellipse",
         [](Surface& s, int x, int y) {
             fill_ellipse(s, {x - 8, y - 5, 16, 10}, GLAZE);
         }},
        {"ellipse",
         [](Surface& s, int x, int y) {
             ellipse(s, {x - 8, y - 5, 16, 10}, INK, 2);
         }},
        {"fill_rect",
         [](Surface& s, int x, int y) {
             // Box shapes start 8 before the centre and are 16 wide, so they cover x - 8 to x + 7.
             fill_rect(s, {x - 8, y - 8, 16, 16}, INK);
         }},
        {"rect",
         [](Surface& s, int x, int y) {
             rect(s, {x - 8, y - 8, 16, 16}, INK, 3);
         }},
        {"hline", [](Surface& s, int x, int y) { hline(s, x + 8, x - 8, y, INK); }},
        {"line",
         [](Surface& s, int x, int y) {
             line(s, {x - 8.0, y - 3.0}, {x + 8.0, y + 3.0}, INK);
         }},
        {"thick line",
         [](Surface& s, int x, int y) {
             line(s, {x - 8.0, y + 6.0}, {x + 8.0, y - 6.0}, INK, 5);
         }},
        {"aaline",
         [](Surface& s, int x, int y) {
             aaline(s, {x - 8.0, y - 5.0}, {x + 8.0, y + 5.0}, INK);
         }},
        {"fill_polygon",
         [](Surface& s, int x, int y) {
             // The last point dents the left side, making the outline concave, so some rows are
             // crossed by more than two edges.
             const std::vector<Vec2> pts = {
                 {x - 8.0, y - 8.0}, {x + 8.0, y + 0.0}, {x - 8.0, y + 8.0}, {x - 2.0, y + 0.0}};
             fill_polygon(s, pts, GLAZE);
         }},
        {"polygon",
         [](Surface& s, int x, int y) {
             const std::vector<Vec2> pts = {{x - 8.0, y - 8.0}, {x + 8.0, y + 0.0}, {x - 8.0, y + 8.0}};
             polygon(s, pts, INK, 3);
         }},
    };
}

// Centred on each edge and corner, half the shape is off the surface: what remains must
// stay near that edge (a pixel on the far side would mean a row wrapped around).
TEST(Clipping, ShapesOverEveryEdgeDrawOnlyTheirVisiblePart) {
    struct Place {
        const char* name;
        int x, y;
    };
    const Place places[] = {{"left", 0, 12},    {"right", SIDE - 1, 12},
                            {"top", 12, 0},     {"bottom", 12, SIDE - 1},
                            {"top-left", 0, 0}, {"bottom-right", SIDE - 1, SIDE - 1}};
    for (const auto& [name, draw] : primitives())
        for (const Place& p : places) {
            Surface s = board();
            draw(s, p.x, p.y);
            const Extent e = extent(s, BACKGROUND);
            ASSERT_GT(e.w(), 0) << name << " at " << p.name;
            // 9 is the nominal reach of 8 plus one pixel for line width and rounding. At "left", a
            // pixel wrapped to the far side would sit near column 23, well past this bound.
            EXPECT_LE(e.right - p.x, 9) << name << " at " << p.name;
            EXPECT_LE(p.x - e.left, 9) << name << " at " << p.name;
            EXPECT_LE(e.bottom - p.y, 9) << name << " at " << p.name;
            EXPECT_LE(p.y - e.top, 9) << name << " at " << p.name;
        }
}

TEST(Clipping, ShapesWhollyOutsideOrAtExtremeCoordinatesDrawNothing) {
    // The first four miss the surface by a clear margin. The extreme ones stay at least 100 from
    // the int limits, so the small offsets added by the primitives cannot overflow, but products
    // of such coordinates would not fit an int.
    const int far_places[][2] = {{-40, 12},
                                 {SIDE + 40, 12},
                                 {12, -40},
                                 {12, SIDE + 40},
                                 {INT_MIN / 2, 5},
                                 {5, INT_MAX / 2},
                                 {INT_MAX - 100, INT_MIN + 100},
                                 {-1000000000, -1000000000}};
    for (const auto& [name, draw] : primitives())
        for (const auto& p : far_places) {
            Surface s = board();
            draw(s, p[0], p[1]);
            EXPECT_EQ(count_painted(s, BACKGROUND), 0) << name << " at " << p[0] << "," << p[1];
        }
}

TEST(Clipping, HugeShapesAndLinesAcrossTheSurfaceStayInside) {
    Surface s(SIDE, SIDE);
    // The square of this radius does not fit an int, yet the disc must cover all 24 * 24 pixels.
    fill_circle(s, 12, 12, INT_MAX / 2, INK);
    EXPECT_EQ(count_painted(s), SIDE * SIDE);

    Surface ring(SIDE, SIDE);
    circle(ring, 12, 12, 1000000, INK, 10);  // the whole surface lies in the hole
    EXPECT_EQ(count_painted(ring), 0);

    Surface lines(SIDE, SIDE);
    // These ends lie outside the range of int, so converting them to pixels before clipping would
    // not work.
    line(lines, {-1e12, 5}, {1e12, 5}, INK);
    line(lines, {7, -1e15}, {7, 1e15}, INK, 3);
    aaline(lines, {-1e9, -1e9}, {1e9, 1e9}, INK);
    EXPECT_EQ(count_in_row(lines, 5), SIDE);
    // Row 0 is crossed by the vertical line, 3 pixels wide around column 7, and by the diagonal at
    // column 0. The horizontal line stays in row 5.
    EXPECT_EQ(count_in_row(lines, 0), 3 + 1);
    // Of the three lines only the diagonal passes here, which shows that its direction survived
    // the clipping.
    EXPECT_GE(lines.get_at(20, 20).r, 250);

    Surface polys(SIDE, SIDE);
    const std::vector<Vec2> giant = {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}};
    fill_polygon(polys, giant, INK);
    EXPECT_EQ(count_painted(polys), SIDE * SIDE);
    const std::vector<Vec2> broken = {{0, 0}, {1.0 / 0.0, 5}, {5, 5}};
    // Drawn in red over the surface already filled with INK, so painting at (2, 1) would be
    // noticed.
    fill_polygon(polys, broken, Color(255, 0, 0));  // not finite: ignored
    EXPECT_EQ(polys.get_at(2, 1), INK);
}

TEST(Clipping, EmptySurfaceIgnoresEveryPrimitive) {
    Surface none;
    // Nothing is read back from these calls; the check is that each one returns when there is no
    // pixel to write.
    for (const auto& [name, draw] : primitives()) draw(none, 0, 0);
    fill(none, INK);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace astravex
