/*
 * Draws a ring at three ages on fresh black canvases and reads pixels on, inside and at the centre
 * of its band, to pin how radius and opacity change with age.
 */
#include "effects/beat_ring.hpp"

#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

Surface black_canvas() {
    Surface s(200, 200);
    fill(s, BLACK);
    return s;
}

TEST(BeatRing, GrowsFromTwentyToEightyWhileFading) {
    BeatRing ring;
    ring.x = 100;
    ring.y = 100;
    ring.color = CYAN;

    Surface fresh = black_canvas();
    draw_beat_ring(fresh, ring);
    EXPECT_EQ(fresh.get_at(100 + 19, 100), CYAN);
    EXPECT_EQ(fresh.get_at(100, 100 - 18), CYAN);  // three pixels wide
    EXPECT_EQ(fresh.get_at(100 + 15, 100), BLACK);
    EXPECT_EQ(fresh.get_at(100, 100), BLACK);

    // Halfway through 30 frames: 20 + 60 * 15 / 30 = 50 and 255 * (1 - 15 / 30) = 127. Over black,
    // the alpha shows directly as the channel level.
    ring.age = 15;  // radius 50, alpha 127
    Surface half = black_canvas();
    draw_beat_ring(half, ring);
    const Color c = half.get_at(100 - 49, 100);
    EXPECT_EQ(c.r, 0);
    EXPECT_NEAR(c.g, 127, 1);
    EXPECT_NEAR(c.b, 127, 1);
    EXPECT_EQ(half.get_at(100 - 19, 100), BLACK);

    ring.age = 30;  // faded out
    Surface gone = black_canvas();
    draw_beat_ring(gone, ring);
    for (int x = 0; x < 200; ++x) ASSERT_EQ(gone.get_at(x, 100), BLACK);
}

}  // namespace
}  // namespace astravex
