#include "effects/background_3d_object.hpp"

#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

// The first painted pixel around (x, y), or black when there is none.
Color paint_near(const Surface& s, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (s.get_at(x + dx, y + dy) != BLACK) return s.get_at(x + dx, y + dy);
    return BLACK;
}

bool painted_near(const Surface& s, int x, int y) { return paint_near(s, x, y) != BLACK; }

// A cube of half-edge 100 at depth 400 (no perspective scaling), turned so its eight
// corners project apart. With its centre at x = 160 every corner is on the canvas; at
// x = 140 corner 2 lands at x = -16.
Background3DObject tilted_cube(int centre_x) {
    Background3DObject cube("cube");
    cube.x = centre_x - REF_WIDTH / 2;
    cube.y = 0;
    cube.z = 400;
    cube.size = 100;
    cube.angle = {0.4, 0.6, 0.2};
    return cube;
}

struct EdgeProbe {
    const char* edge;
    int x_at_160;  // the edge's middle with the centre at 160; 20 less at 140
    int y;
    bool meets_corner_2;
};
const EdgeProbe EDGE_PROBES[] = {
    {"0-2", 21, 366, true},   {"2-3", 64, 436, true},   {"2-6", 79, 494, true},
    {"0-1", 101, 255, false}, {"5-7", 297, 401, false}, {"6-7", 217, 511, false},
};

TEST(Background3DObject, LeavesOutWholeEveryEdgeOfACornerOffTheCanvas) {
    seed_random(20);
    for (const int centre_x : {160, 140}) {
        Surface canvas(REF_WIDTH, REF_HEIGHT);
        fill(canvas, BLACK);
        tilted_cube(centre_x).draw(canvas, 0);
        for (const EdgeProbe& probe : EDGE_PROBES) {
            const bool expected = centre_x == 160 || !probe.meets_corner_2;
            EXPECT_EQ(painted_near(canvas, probe.x_at_160 - (160 - centre_x), probe.y), expected)
                << "edge " << probe.edge << " with the centre at " << centre_x;
        }
        // Nothing reaches the left edge: the cut edges are not clipped but dropped.
        for (int y = 0; y < REF_HEIGHT; ++y) ASSERT_EQ(canvas.get_at(0, y), BLACK) << y;
    }
}

TEST(Background3DObject, WarmWhiteDimsWithDepthAndBrightensOnTheBeat) {
    seed_random(21);
    const Background3DObject cube = tilted_cube(160);
    Surface quiet(REF_WIDTH, REF_HEIGHT);
    fill(quiet, BLACK);
    cube.draw(quiet, 0);
    EXPECT_EQ(paint_near(quiet, 101, 255), (Color{203, 162, 121}));  // depth 400: 255 - 52

    Background3DObject far = tilted_cube(160);
    far.z = 1536;
    far.x = 0;
    Surface dim(REF_WIDTH, REF_HEIGHT);
    fill(dim, BLACK);
    far.draw(dim, 1.0);  // 55 + 100 on the beat
    bool found = false;
    for (int y = 0; y < REF_HEIGHT && !found; ++y)
        for (int x = 0; x < REF_WIDTH && !found; ++x) found = dim.get_at(x, y) == Color{155, 124, 93};
    EXPECT_TRUE(found);
}

TEST(Background3DObject, DriftsInPlayAndComesBackSmallerAndNearerBeyondTheRightEdge) {
    seed_random(22);
    Background3DObject solid("diamond");
    solid.rotation_speed = {0.6, -0.6, 0.3};
    const auto angle = solid.angle;

    solid.x = -1100;
    solid.update(0.5, false);  // outside play it only tumbles
    EXPECT_DOUBLE_EQ(solid.x, -1100);
    EXPECT_DOUBLE_EQ(solid.angle[0], angle[0] + 0.3);
    EXPECT_DOUBLE_EQ(solid.angle[1], angle[1] - 0.3);

    solid.update(0.2, true);  // 20 pixels left: -1120 is not yet gone
    EXPECT_DOUBLE_EQ(solid.x, -1120);
    solid.update(0.05, true);  // -1125
    EXPECT_GE(solid.x, REF_WIDTH);
    EXPECT_LT(solid.x, REF_WIDTH + 200);
    EXPECT_GE(solid.y, -384);
    EXPECT_LT(solid.y, 384);
    EXPECT_GE(solid.z, 384);
    EXPECT_LT(solid.z, 768);
    EXPECT_GE(solid.size, 10);
    EXPECT_LT(solid.size, 40);
    EXPECT_EQ(solid.obj_type, "diamond");
}

}  // namespace
}  // namespace astravex
