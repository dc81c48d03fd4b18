/*
 * Drives a Player one call at a time and checks the public fields it leaves behind: position,
 * bullets, cooldown, timers, trail and look. Held keys go in through move, which steps the ship
 * and adds exhaust. Shots go in through shoot, which fills the bullet list and sets a cooldown
 * that later update calls count down. Frames in these tests are plain loop turns, so a timer value
 * is a number of update calls. Construction reads the sprite by a relative path and prints a line,
 * so working directory and captured output matter here.
 */
#include "entities/player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "entity_fixture.hpp"
#include "support/temp_dir.hpp"

namespace astravex {
namespace {

// Adds a quiet way to build a player to the shared fixture, whose sound recorder is handed to each
// ship made here.
class PlayerTest : public EntityTest {
protected:
    // The constructor prints a sprite message, which is captured and thrown away to keep the test
    // log readable. GoogleTest allows one stdout capture at a time, so this must not be called
    // while a test is capturing by itself.
    Player make_player(int x = 300, int y = 300) {
        ::testing::internal::CaptureStdout();
        Player p(x, y, sound);
        ::testing::internal::GetCapturedStdout();
        return p;
    }
};

// The height is not fixed in advance: it must equal that of the scaled picture, and the printed
// size must agree with it. The two ASSERTs come first because the later lines dereference the
// optionals.
TEST_F(PlayerTest, LoadsTheSpriteScaledToWidth76WithAMask) {
    ::testing::internal::CaptureStdout();
    Player p(0, 0, sound);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(p.ship_sprite.has_value());
    ASSERT_TRUE(p.ship_mask.has_value());
    EXPECT_EQ(p.width, 76);
    EXPECT_EQ(p.ship_sprite->width(), 76);
    EXPECT_EQ(p.height, p.ship_sprite->height());
    EXPECT_EQ(p.ship_mask->width(), 76);
    EXPECT_GT(p.ship_mask->count(), 0);
    EXPECT_LT(p.ship_mask->count(), p.width * p.height);  // shaped, not a box
    EXPECT_EQ(out, "Ship sprite loaded successfully: 76x" + std::to_string(p.height) + "\n");
}

TEST_F(PlayerTest, MissingSpriteFallsBackToA50BoxWithoutMask) {
    // The working directory belongs to the whole process. It is switched to an empty folder just
    // for the constructor, so the relative picture path finds nothing, and put back before the
    // checks so that later tests still load the sprite.
    const auto home = std::filesystem::current_path();
    const testing::TempDir empty("astravex_no_assets");
    std::filesystem::current_path(empty.path());
    ::testing::internal::CaptureStdout();
    Player p(0, 0, sound);
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(home);

    EXPECT_FALSE(p.ship_sprite.has_value());
    EXPECT_FALSE(p.ship_mask.has_value());
    EXPECT_EQ(p.width, 50);
    EXPECT_EQ(p.height, 50);
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
    // The size check then needs at least one character between the prefix and the newline.
    EXPECT_EQ(out.rfind("Could not load ship sprite: ", 0), 0u) << out;
    EXPECT_GT(out.size(), std::string("Could not load ship sprite: \n").size()) << "the reason is missing";
}

// One call of move: the keys held, where the ship starts, and how far it should have gone after
// clamping.
struct MoveCase {
    const char* name;
    std::set<Key> keys;
    int start_x, start_y;
    int dx, dy;  // expected step; edges below are expressed through the start position
};

TEST_F(PlayerTest, MovesSixPerHeldAxisAndStaysOnTheCanvas) {
    Player probe = make_player();
    // The limit applies to the ship's top-left corner, so the sprite's own size is taken off the
    // canvas size: 1024 - 76 = 948.
    const int right_edge = REF_WIDTH - probe.width;  // 948 with the 76-wide sprite
    const int bottom_edge = REF_HEIGHT - probe.height;
    ASSERT_EQ(right_edge, 948);
    // Near an edge the step is cut short, not refused: from 945 a full step would reach 951, so
    // the ship stops at 948 and dx is 3. Two keys for the same direction still give 6, not 12.
    const std::vector<MoveCase> cases{
        {"up and right diagonal", {Key::Up, Key::Right}, 300, 300, 6, -6},
        {"letters like arrows", {Key::W, Key::A}, 300, 300, -6, -6},
        {"S and D", {Key::S, Key::D}, 300, 300, 6, 6},
        {"opposites cancel", {Key::Left, Key::Right}, 300, 300, 0, 0},
        {"arrow and letter of one direction", {Key::Left, Key::A}, 300, 300, -6, 0},
        {"right edge stops at 948", {Key::Right}, 945, 300, right_edge - 945, 0},
        {"left edge", {Key::Left}, 3, 300, -3, 0},
        {"top edge", {Key::Up}, 300, 2, 0, -2},
        {"bottom edge", {Key::Down}, 300, bottom_edge - 1, 0, 1},
        {"nothing held", {}, 300, 300, 0, 0},
    };
    for (const auto& c : cases) {
        Player p = make_player(c.start_x, c.start_y);
        p.move(KeyState(c.keys));
        EXPECT_EQ(p.x, c.start_x + c.dx) << c.name;
        EXPECT_EQ(p.y, c.start_y + c.dy) << c.name;
    }
}

// Each of mx and my is -1, 0 or 1, with y growing downward. Keys that cancel give 0 on their axis,
// so left, right and up together count as plain up.
struct ExhaustCase {
    const char* name;
    std::set<Key> keys;
    int mx, my;  // direction of travel; exhaust streams out the opposite way
};

// On a moving axis the puff sits 15 +- 8 pixels behind the centre and drifts backward at
// 2.5 +- 0.8; on a still axis it stays within the 8-pixel jitter.
void expect_exhaust_axis(int m, double offset, double velocity, const char* name) {
    if (m == 0) {
        EXPECT_LE(std::abs(offset), 8) << name;
        EXPECT_LT(std::abs(velocity), 0.8) << name;
        return;
    }
    // Multiplying by -m turns the offset into a distance behind the ship whichever way it flies.
    // Moving right (m = 1) with an offset of -15 gives 15; the nearest allowed puff is 15 - 8 = 7.
    // The slowest drift is 2.5 - 0.8 = 1.7, just above the bound of 1.6.
    EXPECT_GE(-m * offset, 7) << name;
    EXPECT_GT(-m * velocity, 1.6) << name;
}

TEST_F(PlayerTest, ExhaustStreamsOutBehindTheDirectionOfTravel) {
    const std::vector<ExhaustCase> cases{
        {"right", {Key::Right}, 1, 0},
        {"left, right and up", {Key::Left, Key::Right, Key::Up}, 0, -1},
        {"up and right", {Key::Up, Key::Right}, 1, -1},
        {"down", {Key::S}, 0, 1},
    };
    for (const auto& c : cases) {
        Player p = make_player();
        p.move(KeyState(c.keys));
        // Taken after the move, so puff offsets are measured from the ship's new centre. No update
        // has run yet, so the puffs have not drifted or aged.
        const auto [cx, cy] = p.center();
        ASSERT_EQ(p.engine_particles.size(), 2u) << c.name;
        for (const Particle& e : p.engine_particles) {
            EXPECT_EQ(e.color, CYAN) << c.name;
            EXPECT_EQ(e.life_span, 35) << c.name;
            expect_exhaust_axis(c.mx, e.x - cx, e.velocity_x, c.name);
            expect_exhaust_axis(c.my, e.y - cy, e.velocity_y, c.name);
        }
    }
}

// Neither pair moves the ship. Particles would pile up over the two calls, so one check at the end
// covers both axes.
TEST_F(PlayerTest, OppositeKeysAloneMakeNoExhaust) {
    Player p = make_player();
    p.move(KeyState({Key::Left, Key::Right}));
    p.move(KeyState({Key::Up, Key::Down}));
    EXPECT_TRUE(p.engine_particles.empty());
}

// The two shots start at the ship's right side, 10 pixels in from the top and bottom of its box.
// The upgrade changes speed, colour and the fire flag, but not the bullet width, the muzzle
// positions or the cooldown of 8.
TEST_F(PlayerTest, DoubleLaserLeavesFromTheNoseNearTopAndBottom) {
    for (bool upgrade : {false, true}) {
        Player p = make_player(100, 200);
        p.shoot(upgrade);
        ASSERT_EQ(p.bullets.size(), 2u);
        const double speed = upgrade ? 16 : 15;
        const Color color = upgrade ? Color{255, 50, 0} : YELLOW;
        EXPECT_EQ(p.bullets[0].y, 200 + 10);
        EXPECT_EQ(p.bullets[1].y, 200 + p.height - 10);
        for (const Bullet& b : p.bullets) {
            EXPECT_EQ(b.x, 100 + p.width);
            EXPECT_EQ(b.velocity_x, speed);
            EXPECT_EQ(b.velocity_y, 0);
            EXPECT_EQ(b.color, color);
            EXPECT_EQ(b.is_fire_bullet, upgrade);
            EXPECT_EQ(b.width, 12);
        }
        EXPECT_EQ(p.shoot_cooldown, 8);
    }
}

// The five bullets leave at -0.4, -0.2, 0, 0.2 and 0.4 radians, listed from top to bottom.
// Splitting the speed by cosine and sine keeps it equal for the whole fan, so the outer shots
// advance more slowly to the right.
TEST_F(PlayerTest, SpreadShotFansFiveBulletsFromTheNose) {
    for (bool upgrade : {false, true}) {
        Player p = make_player(100, 200);
        p.spread_shot = true;
        p.shoot(upgrade);
        ASSERT_EQ(p.bullets.size(), 5u);
        const double speed = upgrade ? 16 : 15;
        const int mid_y = 200 + p.height / 2;
        const double outer_vx = speed * std::cos(0.4), outer_vy = speed * std::sin(0.4);
        const std::vector<std::pair<double, double>> velocities{
            {outer_vx, -outer_vy},
            {speed * std::cos(0.2), -speed * std::sin(0.2)},
            {speed, 0},
            {speed * std::cos(0.2), speed * std::sin(0.2)},
            {outer_vx, outer_vy}};
        for (int i = 0; i < 5; ++i) {
            const Bullet& b = p.bullets[static_cast<size_t>(i)];
            EXPECT_EQ(b.x, 100 + p.width);
            // The muzzles are also spread by 5 pixels: i = 0 starts 10 above the middle, i = 2 on
            // it and i = 4 10 below.
            EXPECT_EQ(b.y, mid_y + (i - 2) * 5);
            EXPECT_NEAR(b.velocity_x, velocities[static_cast<size_t>(i)].first, 1e-9);
            EXPECT_NEAR(b.velocity_y, velocities[static_cast<size_t>(i)].second, 1e-9);
            EXPECT_EQ(b.is_fire_bullet, upgrade);
        }
        EXPECT_EQ(p.shoot_cooldown, 12);
    }
    Player plain = make_player();
    plain.spread_shot = true;
    plain.shoot();
    // Written-out figures back up the formulas above: 15 x cos 0.4 = 13.816 and 15 x sin 0.4 =
    // 5.841, negative because the first bullet goes up.
    EXPECT_NEAR(plain.bullets[0].velocity_x, 13.82, 0.005);
    EXPECT_NEAR(plain.bullets[0].velocity_y, -5.84, 0.005);
}

// A refused shot must leave the cooldown as it was. If it restarted or shortened the wait, holding
// fire would change the rate.
TEST_F(PlayerTest, ShotDuringCooldownMakesNoBullet) {
    Player p = make_player();
    p.shoot_cooldown = 5;
    p.shoot();
    EXPECT_TRUE(p.bullets.empty());
    EXPECT_EQ(p.shoot_cooldown, 5);
}

// The volley on frame 0 sets the cooldown to 8; the updates on frames 1 to 8 bring it to 0, and
// the shoot call on frame 8 fires again. Spread waits 12 in the same way.
TEST_F(PlayerTest, HeldFireGivesOneVolleyPerCooldown) {
    struct Case {
        bool spread;
        std::vector<int> volley_frames;
    };
    for (const Case& c : {Case{false, {0, 8, 16, 24}}, Case{true, {0, 12, 24}}}) {
        Player p = make_player();
        p.spread_shot = c.spread;
        // A huge timer keeps the countdown from ending the spread during the 30 frames.
        p.spread_shot_timer = c.spread ? 999999 : 0;
        std::vector<int> fired;
        for (int frame = 0; frame < 30; ++frame) {
            // A volley is seen as growth of the list, which works only while update is not
            // dropping bullets as fast. Lasers start at x = 376 and move 15 a frame, so they need
            // 44 frames to pass the right limit of 1034.
            const size_t before = p.bullets.size();
            p.update();
            p.shoot();
            if (p.bullets.size() > before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, c.volley_frames) << (c.spread ? "spread" : "laser");
    }
}

// The limits are inclusive: a bullet exactly 10 past the right edge, at y = 0 or at y = REF_HEIGHT
// stays, and one pixel more removes it.
TEST_F(PlayerTest, BulletsLeavingTheCanvasAreDropped) {
    struct Case {
        double x, y;
        bool kept;
    };
    const std::vector<Case> cases{
        {REF_WIDTH + 10, 300, true}, {REF_WIDTH + 11, 300, false}, {500, 0, true},   {500, -1, false},
        {500, REF_HEIGHT, true},     {500, REF_HEIGHT + 1, false}, {-40, 300, true},  // the player's shots
                                                                                      // never leave by the
                                                                                      // left
    };
    for (const Case& c : cases) {
        Player p = make_player();
        Bullet& b = p.bullets.emplace_back(c.x, c.y, 15, YELLOW);
        // With no speed the bullet is judged exactly where it was placed; at 15 a frame the first
        // case would already be past the limit. The reference must not be used after update, which
        // may erase the bullet.
        b.velocity_x = 0;
        p.update();
        EXPECT_EQ(p.bullets.size(), c.kept ? 1u : 0u) << c.x << ", " << c.y;
    }
}

// A timer of 1 ends its power on the first update and a timer of 2 on the second, so the flag
// drops in the same call that brings the timer to 0. Each update also adds the ship's centre at
// the back of the trail.
TEST_F(PlayerTest, UpdateAdvancesTrailAndEndsTimedPowersWhenTheirTimerRunsOut) {
    Player p = make_player(100, 100);
    p.invulnerable = true;
    p.invulnerable_timer = 2;
    p.spread_shot = true;
    p.spread_shot_timer = 1;
    p.update();
    EXPECT_TRUE(p.invulnerable);
    EXPECT_FALSE(p.spread_shot);
    p.update();
    EXPECT_FALSE(p.invulnerable);
    ASSERT_EQ(p.trail.points.size(), 2u);
    EXPECT_EQ(p.trail.points.back().x, 100 + p.width / 2);
    EXPECT_EQ(p.trail.points.back().y, 100 + p.height / 2);

    // A flag set without a running timer is not cleared by the countdown.
    p.invulnerable = true;
    p.update();
    EXPECT_TRUE(p.invulnerable);
}

TEST_F(PlayerTest, PowerUpsApplyTheirEffect) {
    Player p = make_player();
    p.max_health = 150;
    p.health = 140;
    // The result is an optional name. These three kinds return it empty; a ship change fills it.
    EXPECT_FALSE(p.activate_power_up(PowerUpKind::Invulnerability));
    EXPECT_EQ(p.health, 100);  // the shield resets to the base health, not the raised maximum
    EXPECT_TRUE(p.invulnerable);
    EXPECT_EQ(p.invulnerable_timer, 300);

    p.health = 20;
    EXPECT_FALSE(p.activate_power_up(PowerUpKind::Health));
    // Health fills up to the raised maximum of 150, unlike the shield above.
    EXPECT_EQ(p.health, 150);

    p.spread_shot = true;
    p.spread_shot_timer = 999999;  // the shop's permanent spread is cut to ten seconds
    EXPECT_FALSE(p.activate_power_up(PowerUpKind::SpreadShot));
    EXPECT_TRUE(p.spread_shot);
    EXPECT_EQ(p.spread_shot_timer, 600);
}

// All steps run in order on one player, since each pickup moves on from the current look. An empty
// design means the sprite, which is both the starting look and the one that follows design 6.
TEST_F(PlayerTest, ShipChangeCyclesThroughTheEightLooks) {
    struct Step {
        std::optional<int> design;
        const char* name;
        const char* line;
    };
    const std::vector<Step> steps{
        {0, "HEXAGON FIGHTER", "Ship Changed: Design 0 - HEXAGON FIGHTER"},
        {1, "DELTA WING ARROW", "Ship Changed: Design 1 - DELTA WING ARROW"},
        {2, "X-WING FIGHTER", "Ship Changed: Design 2 - X-WING FIGHTER"},
        {3, "STEALTH BOMBER", "Ship Changed: Design 3 - STEALTH BOMBER"},
        {4, "VIPER FIGHTER", "Ship Changed: Design 4 - VIPER FIGHTER"},
        {5, "STARFURY SPINNER", "Ship Changed: Design 5 - STARFURY SPINNER"},
        {6, "NEON VECTOR SHIP", "Ship Changed: Design 6 - NEON VECTOR SHIP"},
        {std::nullopt, "COSMIC SPRITE", "Ship Changed: PNG Sprite (Default)"},
    };
    Player p = make_player();
    for (const Step& s : steps) {
        ::testing::internal::CaptureStdout();
        // The name is given out in three ways that must agree: the returned value, the printed
        // line and ship_design_name for the new design.
        const std::optional<std::string> name = p.activate_power_up(PowerUpKind::ShipChange);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(s.line) + "\n");
        EXPECT_EQ(name, std::optional<std::string>(s.name));
        EXPECT_EQ(p.ship_design, s.design);
        EXPECT_STREQ(ship_design_name(p.ship_design), s.name);
    }
    EXPECT_TRUE(p.ship_sprite.has_value()) << "a look change never touches the collision shape";
    EXPECT_TRUE(p.ship_mask.has_value());
}

}  // namespace
}  // namespace astravex
