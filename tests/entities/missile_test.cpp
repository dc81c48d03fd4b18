#include "entities/missile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.hpp"
#include "entities/enemy.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

using MissileTest = EntityTest;

// A target whose centre is at (cx, cy).
MissileTarget centred_at(int id, double cx, double cy) { return {id, cx - 20, cy - 20, 40, 40}; }

TEST_F(MissileTest, TurnsFortyPercentOfTheWayEachFrame) {
    Missile m(100, 100, 1);
    // Far below, so the bearing stays straight down while the missile turns.
    const std::vector<MissileTarget> targets{centred_at(1, 100, 1e6)};
    for (const double expected : {33.69, 55.70, 69.30}) {
        ASSERT_TRUE(m.update(targets));
        EXPECT_NEAR(m.angle, expected, 0.05);
        EXPECT_NEAR(std::hypot(m.velocity_x, m.velocity_y), 7.8, 1e-9) << "speed is kept";
    }
}

TEST_F(MissileTest, ATargetStraightBehindIsNeverTurnedToward) {
    Missile m(500, 300, 1);
    const std::vector<MissileTarget> targets{{1, 100, 300, 0, 0}};
    for (int frame = 0; frame < 20; ++frame) ASSERT_TRUE(m.update(targets));
    EXPECT_DOUBLE_EQ(m.velocity_x, 7.8);
    EXPECT_DOUBLE_EQ(m.velocity_y, 0);
    EXPECT_DOUBLE_EQ(m.y, 300);
}

TEST_F(MissileTest, PicksTheNearestTargetAgainWhenItsOwnIsGone) {
    Missile m(100, 100, 7);
    // Nearest by top-left corner (not by centre): id 3's corner is 50 away, id 4's 60,
    // though id 4's centre is the closer.
    const MissileTarget far_corner{4, 160, 100, 0, 0};
    const MissileTarget near_corner{3, 150, 100, 400, 400};
    std::vector<MissileTarget> targets{far_corner, near_corner, centred_at(7, 300, 100)};
    m.update(targets);
    EXPECT_EQ(m.target, 7);

    targets.pop_back();  // the chased one is destroyed
    m.update(targets);
    EXPECT_EQ(m.target, 3);

    targets.clear();
    const double vx = m.velocity_x, vy = m.velocity_y;
    m.update(targets);
    EXPECT_FALSE(m.has_target());
    EXPECT_DOUBLE_EQ(m.velocity_x, vx) << "with nothing to chase it flies straight on";
    EXPECT_DOUBLE_EQ(m.velocity_y, vy);
}

TEST_F(MissileTest, EqualDistancesGoToTheEarlierTarget) {
    Missile m(100, 100);
    const std::vector<MissileTarget> targets{{5, 100, 150, 0, 0}, {6, 100, 50, 0, 0}};
    m.acquire_target(targets);
    EXPECT_EQ(m.target, 5);
}

TEST_F(MissileTest, ChasesTheBossAmongEnemiesById) {
    std::vector<Enemy> enemies;
    enemies.emplace_back(1, 900, 100, sound);
    enemies.emplace_back(2, 900, 600, sound);
    enemies[0].removed = true;
    std::vector<MissileTarget> targets = missile_targets(enemies);
    ASSERT_EQ(targets.size(), 1u) << "removed enemies are not targets";
    EXPECT_EQ(targets[0].id, enemies[1].id);
    targets.push_back({BOSS_TARGET_ID, 700, 300, 200, 200});
    Missile m(100, 400, BOSS_TARGET_ID);
    for (int i = 0; i < 60; ++i) m.update(targets);
    EXPECT_EQ(m.target, BOSS_TARGET_ID);
    EXPECT_NEAR(m.y, 400, 8) << "converging on the boss's centre row";
}

TEST_F(MissileTest, BurnsOutAfterThreeHundredMovesOrWhenFarOffTheField) {
    Missile idle(0, 300);
    for (int i = 0; i < 300; ++i) {
        idle.x = 100;  // keep it on the field
        ASSERT_TRUE(idle.update({})) << "move " << i + 1;
    }
    EXPECT_FALSE(idle.update({}));

    Missile straight(REF_WIDTH, 300);
    int moves = 0;
    while (straight.update({})) ++moves;
    EXPECT_EQ(moves, 6) << "dropped once x > REF_WIDTH + 50 at 7.8 per frame";
    EXPECT_GT(straight.x, REF_WIDTH + 50);
    EXPECT_DOUBLE_EQ(straight.y, 300);
}

TEST_F(MissileTest, TrailIsLaidInDashesOfFifteen) {
    Missile m(0, 300);
    std::vector<int> laid;
    for (int frame = 1; frame <= 70; ++frame) {
        ASSERT_TRUE(m.update({}));
        ASSERT_LE(m.trail_particles.size(), 15u);
        // Dots are appended at the back, so the newest has age 1 only in the frame it was laid.
        if (!m.trail_particles.empty() && m.trail_particles.back().age == 1) laid.push_back(frame);
    }
    std::vector<int> expected;
    for (const int start : {1, 27, 53})
        for (int f = start; f < start + 15; ++f) expected.push_back(f);
    EXPECT_EQ(laid, expected);
}

TEST_F(MissileTest, DrawsAnArrowheadAlongItsHeading) {
    // Drawn three times its size (the shape follows the box), so that every part covers
    // pixels whatever the heading: at 8 x 4 a fin has half a pixel of area. The yellow
    // nose leads, the orange fins sit only at the tail.
    struct Case {
        double vx, vy;
    };
    for (const Case& c : std::vector<Case>{{7.8, 0}, {0, 7.8}, {-7.8, 0}, {0, -7.8}}) {
        SCOPED_TRACE(::testing::Message() << c.vx << "," << c.vy);
        Surface s(40, 40);
        fill(s, BLACK);
        Missile m(8, 14);
        m.width = 24;
        m.height = 12;
        m.velocity_x = c.vx;
        m.velocity_y = c.vy;
        m.angle = std::atan2(c.vy, c.vx) * 180 / 3.141592653589793;
        m.draw(s);
        EXPECT_EQ(s.get_at(20, 20), (Color{200, 200, 240})) << "core at the box centre";
        double orange_reach = -99, yellow_reach = -99;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const double ahead = ((x + 0.5 - 20) * c.vx + (y + 0.5 - 20) * c.vy) / 7.8;
                const Color p = s.get_at(x, y);
                if (p == Color{255, 255, 0}) yellow_reach = std::max(yellow_reach, ahead);
                if (p == Color{255, 150, 0}) orange_reach = std::max(orange_reach, ahead);
            }
        EXPECT_GE(yellow_reach, 9) << "the nose, 12 ahead of the centre";
        EXPECT_GT(orange_reach, -12) << "fins are drawn";
        EXPECT_LE(orange_reach, -7) << "the fins' front tips, 8 behind the centre";
    }
}

// The fins are two small triangles at the tail's corners, one each side of the centre
// line; they must not reach across it. At the real 8 x 4 size each fin is one pixel at a
// corner of the tail; on a box six times larger (the shape follows the box) the gap
// between them on the centre line behind the notch is plain to see.
TEST_F(MissileTest, FinsSitOneEachSideOfTheCentreLine) {
    struct Probe {
        int x, y;  // pixel
        bool orange;
    };
    struct Case {
        int width, height;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        // Box centre (20, 20): fin tips at the tail's outer corners; the hull's tail pixels
        // beside the centre line stay yellow.
        {8, 4, {{16, 17, true}, {16, 22, true}, {16, 18, false}, {16, 21, false}}},
        // Box centre (40, 30): inside each fin, then the centre line's two rows behind the
        // notch, where a fin reaching across the line would lie.
        {48, 24, {{18, 19, true}, {18, 40, true}, {17, 29, false}, {17, 30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Surface s(80, 60);
        fill(s, BLACK);
        Missile m(16, 18);
        m.width = c.width;
        m.height = c.height;
        m.draw(s);
        for (const Probe& p : c.probes)
            EXPECT_EQ(s.get_at(p.x, p.y) == (Color{255, 150, 0}), p.orange) << "pixel " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace astravex
