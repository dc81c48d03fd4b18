/*
 * Checks that a trail drops its oldest points beyond its capacity and draws a line between
 * neighbouring points, dim and thin at the old end. Pixels are read back from a small black
 * canvas.
 */
#include <gtest/gtest.h>

#include "effects/trail_effect.hpp"

namespace astravex {
namespace {

Surface black_canvas() {
    Surface s(80, 30);
    fill(s, Color{0, 0, 0});
    return s;
}

// How many rows of column x the trail painted.
int painted_rows(const Surface& s, int x) {
    int rows = 0;
    for (int y = 0; y < s.height(); ++y) rows += s.get_at(x, y) != Color{0, 0, 0};
    return rows;
}

TEST(TrailEffect, KeepsOnlyTheNewestPoints) {
    TrailEffect trail(15);
    for (int i = 0; i < 20; ++i) trail.add_point(i, 2 * i);
    ASSERT_EQ(trail.points.size(), 15u);
    // Points 0 to 19 go in and 15 stay, so point 5 is now the oldest.
    EXPECT_DOUBLE_EQ(trail.points.front().x, 5);
    EXPECT_DOUBLE_EQ(trail.points.back().y, 38);
}

TEST(TrailEffect, OnePointDrawsNothing) {
    TrailEffect trail;
    trail.add_point(10, 10);
    Surface canvas = black_canvas();
    trail.draw(canvas);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) ASSERT_EQ(canvas.get_at(x, y), (Color{0, 0, 0}));
}

TEST(TrailEffect, SegmentsBrightenAndThickenTowardsTheNewestPoint) {
    constexpr int N = 15;
    constexpr int STEP = 5;
    TrailEffect trail(N);
    for (int i = 0; i < N; ++i) trail.add_point(2 + STEP * i, 15);
    Surface canvas = black_canvas();
    trail.draw(canvas, Color{100, 150, 255}, 4);

    for (int i = 0; i < N - 1; ++i) {
        const double f = static_cast<double>(i + 1) / N;
        // The middle of a segment is sampled because neighbouring segments of different colour and
        // thickness meet at the points.
        const int mid = 2 + STEP * i + STEP / 2;
        SCOPED_TRACE(i);
        EXPECT_EQ(canvas.get_at(mid, 15), (Color{int(100 * f), int(150 * f), int(255 * f)}));
        // The first segments would round down to no thickness (4 / 15 gives 0), so one row is the
        // minimum; the last, at 14 / 15, gets 3.
        EXPECT_EQ(painted_rows(canvas, mid), std::max(1, int(4 * f)));
    }
    EXPECT_EQ(canvas.get_at(2 + STEP * (N - 1) + 3, 15), (Color{0, 0, 0}));  // 14 segments, no more
}

}  // namespace
}  // namespace astravex
