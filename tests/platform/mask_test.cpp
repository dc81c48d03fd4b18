/*
 * Checks how masks are built, edited and tested for overlap. Masks come from a surface's alpha,
 * from a filled size or from single bits, and the overlap tests then slide one mask over another
 * by an offset. Rows are packed into words, so several cases put bits next to a word boundary or
 * past the last column.
 */
#include "platform/mask.hpp"

#include <gtest/gtest.h>

namespace astravex {
namespace {

TEST(Mask, FromSurfaceKeepsAlphaAboveTheThreshold) {
    Surface s(4, 1);
    const int alphas[] = {0, 127, 128, 255};
    for (int x = 0; x < 4; ++x) s.set_at(x, 0, Color(255, 255, 255, alphas[x]));
    const Mask m = Mask::from_surface(s);
    EXPECT_FALSE(m.get(0, 0));
    EXPECT_FALSE(m.get(1, 0));
    EXPECT_TRUE(m.get(2, 0));
    EXPECT_TRUE(m.get(3, 0));
    // The comparison is strict: with a threshold of 0, alpha 0 still stays out and the other three
    // pixels count.
    EXPECT_EQ(Mask::from_surface(s, 0).count(), 3);
}

TEST(Mask, FilledMaskSetsExactlyItsArea) {
    // 70 columns: the second word of each row is only partly inside.
    const Mask m(70, 3, true);
    // 70 x 3 = 210; stray bits set past column 69 in a row's last word would raise the count.
    EXPECT_EQ(m.count(), 210);
    EXPECT_TRUE(m.get(69, 2));
    EXPECT_FALSE(m.get(70, 0));
    EXPECT_FALSE(m.get(-1, 0));
    EXPECT_EQ(Mask(5, 5).count(), 0);
}

TEST(Mask, SetClearAndPaint) {
    Mask m(3, 2);
    m.set(1, 1);
    m.set(2, 0);
    m.set(2, 0, false);
    m.set(9, 9);  // outside: ignored
    EXPECT_EQ(m.count(), 1);
    const Surface s = m.to_surface(Color(255, 0, 0));
    EXPECT_EQ(s.get_at(1, 1), Color(255, 0, 0));
    EXPECT_EQ(s.get_at(2, 0).a, 0);
}

TEST(Mask, OverlapOfSquaresAtOffsets) {
    const Mask a(10, 10, true), b(10, 10, true);
    struct Case {
        int x, y;
        bool overlap;
    };
    // Squares ten wide share a single corner pixel at an offset of 9 and merely touch at 10. The
    // huge offsets make sure the arithmetic does not wrap round into a false hit.
    const Case cases[] = {{0, 0, true},    {10, 0, false},    {0, 10, false},   {-10, 0, false},
                          {0, -10, false}, {9, 9, true},      {-9, -9, true},   {9, -9, true},
                          {10, 10, false}, {-10, -10, false}, {5000, 3, false}, {-2000000000, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(a.overlap(b, c.x, c.y), c.overlap) << c.x << "," << c.y;
}

TEST(Mask, OverlapFindsSingleBitsAcrossWordBoundaries) {
    Mask wide(200, 5);
    // Column 130 lies just past the multiple of 64 at 128. Small placed at x = 128 covers 128 to
    // 130 and hits it, while at 127 it covers 127 to 129 and misses by one.
    wide.set(130, 2);
    const Mask small(3, 3, true);
    struct Case {
        int x, y;
        bool overlap;
    };
    // small placed in wide: covers columns x..x+2, rows y..y+2.
    for (const Case& c : {Case{128, 1, true}, Case{130, 0, true}, Case{131, 1, false}, Case{127, 0, false},
                          Case{128, 3, false}, Case{62, 0, false}})
        EXPECT_EQ(wide.overlap(small, c.x, c.y), c.overlap) << "small at " << c.x << "," << c.y;
    // wide placed in small: its bit lands on (130 + x, 2 + y).
    for (const Case& c : {Case{-129, -1, true}, Case{-128, -2, true}, Case{-131, -1, false},
                          Case{-127, -1, false}, Case{-130, -5, false}})
        EXPECT_EQ(small.overlap(wide, c.x, c.y), c.overlap) << "wide at " << c.x << "," << c.y;
}

TEST(Mask, ShapesThatShareTheirBoxButNoPixelDoNotOverlap) {
    Mask diagonal(4, 4), anti(4, 4);
    // The lines would meet where i = 3 - i, at 1.5, which is no pixel. Moving anti right by one
    // gives i = 4 - i, so i = 2.
    for (int i = 0; i < 4; ++i) {
        diagonal.set(i, i);
        anti.set(3 - i, i);
    }
    EXPECT_FALSE(diagonal.overlap(anti, 0, 0));  // the two lines cross between pixels
    EXPECT_TRUE(diagonal.overlap(anti, 1, 0));   // shifted by one they share (2, 2)
}

}  // namespace
}  // namespace astravex
