/*
 * Runs the same inputs through Bullet and BossBullet to pin down how the shooter decides size,
 * heading, trail colour and look. The tests build a bullet, overwrite public fields where they
 * need a known state, and call update() once per frame before reading positions or particle lists.
 * Trail particles do not appear on every update, so the trail tests wait for one or check bounds
 * rather than exact counts. The last test skips update() and reads single pixels from a small
 * canvas.
 */
#include "entities/bullet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/constants.hpp"
#include "entities/boss/boss_bullet.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

using BulletTest = EntityTest;

TEST_F(BulletTest, ShooterDecidesWidthAndEnemyShotsAlwaysHeadLeft) {
    struct Case {
        double speed;
        bool is_player;
        double velocity_x;
        int width;
    };
    // An enemy's speed counts by magnitude only: 8 and -8 both give a velocity_x of -8. A player's
    // 15 stays 15.
    const std::vector<Case> cases{
        {15, true, 15, 12}, {8, false, -8, 10}, {-8, false, -8, 10}, {6, false, -6, 10}};
    for (const Case& c : cases) {
        const Bullet play(100, 100, c.speed, RED, c.is_player);
        const BossBullet boss(100, 100, c.speed, RED, c.is_player);
        // The braced list needs tuples of one type, so these four fields must keep matching types
        // in both classes.
        for (auto [vx, w, h, vy] : {std::tuple{play.velocity_x, play.width, play.height, play.velocity_y},
                                    std::tuple{boss.velocity_x, boss.width, boss.height, boss.velocity_y}}) {
            EXPECT_EQ(vx, c.velocity_x) << c.speed;
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, 6);
            EXPECT_EQ(vy, 0);
        }
    }
}

TEST_F(BulletTest, FliesStraightAtItsVelocity) {
    Bullet b(100, 100, 8, RED, false);
    // The constructor leaves velocity_y at 0, so a slanted flight has to be set by hand.
    b.velocity_y = 1.5;
    BossBullet boss(100, 100, 5, RED, false);
    boss.velocity_y = -2.5;
    for (int i = 0; i < 4; ++i) {
        b.update();
        boss.update();
    }
    // Four updates add four whole steps: 4 x -8 = -32 across and 4 x 1.5 = 6 down.
    EXPECT_DOUBLE_EQ(b.x, 100 - 32);
    EXPECT_DOUBLE_EQ(b.y, 106);
    EXPECT_DOUBLE_EQ(boss.x, 80);
    EXPECT_DOUBLE_EQ(boss.y, 90);
}

// Runs a bullet until its trail has particles and answers their colours.
template <class BulletT>
std::vector<Color> trail_colors(BulletT& b) {
    // The 60-frame limit ends the wait even when no particle appears, in which case the answer is
    // empty.
    for (int i = 0; i < 60 && b.trail_particles.empty(); ++i) b.update();
    std::vector<Color> colors;
    for (const auto& p : b.trail_particles) colors.push_back(p.color);
    return colors;
}

TEST_F(BulletTest, EnemyTrailsAreHalfTheBodyColour) {
    Bullet player(100, 100, 15, {255, 50, 50});
    Bullet enemy(500, 100, 8, {255, 50, 50}, false);
    BossBullet boss(500, 100, 8, {255, 50, 50}, false);
    for (Color c : trail_colors(player)) EXPECT_EQ(c, Color(255, 50, 50));
    // Halving truncates each channel: 255 becomes 127 and 50 becomes 25.
    for (Color c : trail_colors(enemy)) EXPECT_EQ(c, Color(127, 25, 25));
    for (Color c : trail_colors(boss)) EXPECT_EQ(c, Color(127, 25, 25));
    // The colour loops above pass on an empty list, so these checks prove that there was something
    // to compare.
    EXPECT_FALSE(player.trail_particles.empty());
    EXPECT_FALSE(enemy.trail_particles.empty());
    EXPECT_FALSE(boss.trail_particles.empty());
}

TEST_F(BulletTest, TrailParticlesAreLaidAtTheBulletsMiddleAndDieAfter15Frames) {
    Bullet b(100, 100, 0, YELLOW);
    b.velocity_x = 0;
    int max_count = 0;
    for (int frame = 0; frame < 200; ++frame) {
        b.update();
        for (const Particle& p : b.trail_particles) {
            EXPECT_EQ(p.life_span, 15);
            // A particle must leave the list in the same update that brings its age to 15.
            EXPECT_LT(p.age, 15);
        }
        max_count = std::max(max_count, static_cast<int>(b.trail_particles.size()));
    }
    // About one new particle every third frame, each living 15 frames.
    EXPECT_GE(max_count, 2);
    EXPECT_LE(max_count, 15);
    Bullet fresh(100, 100, 0, YELLOW);
    fresh.velocity_x = 0;
    while (fresh.trail_particles.empty()) fresh.update();
    const Particle& p = fresh.trail_particles.front();
    // Made at (x +- 2, y + 3) and moved once by its own update.
    EXPECT_NEAR(p.x, 100, 2 + 0.5);
    // The offset of 3 is half the bullet's height of 6.
    EXPECT_NEAR(p.y, 103, 1.0);
}

TEST_F(BulletTest, OnlyPlayerFireBulletsShedFlames) {
    struct Case {
        bool is_player, fire;
        bool flames;
    };
    // The fire flag alone is not enough: an enemy bullet carrying it sheds nothing.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Bullet b(100, 100, 16, {255, 50, 0}, c.is_player);
        b.is_fire_bullet = c.fire;
        for (int i = 0; i < 20; ++i) b.update();
        EXPECT_EQ(!b.fire_particles.empty(), c.flames) << c.is_player << c.fire;
        for (const Particle& p : b.fire_particles) {
            EXPECT_EQ(p.life_span, 20);
            EXPECT_EQ(p.color.r, 255);
        }
    }
}

TEST_F(BulletTest, BodyLookDependsOnShooter) {
    struct Case {
        const char* name;
        bool is_player, fire, boss;
        Color color;
        Color middle;  // the colour at the body's centre
        Color edge;    // one pixel left of the box, mid height
    };
    // The enemy is given BLACK and the boss MAGENTA, yet neither probe expects that colour.
    const std::vector<Case> cases{
        {"player", true, false, false, YELLOW, YELLOW, WHITE},
        {"fire", true, true, false, {255, 50, 0}, {255, 255, 100}, {255, 200, 100}},
        {"enemy", false, false, false, BLACK, {200, 200, 220}, {150, 150, 180}},
        {"boss", false, false, true, MAGENTA, WHITE, WHITE},
    };
    for (const Case& c : cases) {
        Surface canvas(60, 40);
        // A dark blue ground differs from every expected bullet colour, so an unpainted pixel
        // cannot pass for a painted one.
        fill(canvas, {0, 0, 60});
        if (c.boss) {
            BossBullet(20, 17, 5, c.color, c.is_player).draw(canvas);
        } else {
            Bullet b(20, 17, 5, c.color, c.is_player);
            b.is_fire_bullet = c.fire;
            b.draw(canvas);
        }
        // The box starts at (20, 17) and is 6 high, so y = 20 is mid-height. x = 25 lies inside
        // both the 10-wide and the 12-wide body.
        EXPECT_EQ(canvas.get_at(25, 20), c.middle) << c.name;
        EXPECT_EQ(canvas.get_at(19, 20), c.edge) << c.name;
        EXPECT_EQ(canvas.get_at(10, 20), Color(0, 0, 60)) << c.name << ": nothing beyond the glow";
    }
}

}  // namespace
}  // namespace astravex
