/*
 * Checks how an Enemy spawns, moves, fires, takes damage and scores. The constructor picks kind,
 * size and speed by chance, so most tests get their enemy from make(), which draws until the
 * wanted kind turns up, and then overwrite public fields to reach a known state. Fired bullets are
 * kept in the enemy's own list, and its update() moves them, drops those past the left edge and
 * fires new volleys when the timer allows. What stays random is checked through many samples and
 * ranges, the rest through exact values.
 */
#include "entities/enemy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "entity_fixture.hpp"

namespace astravex {
namespace {

class EnemyTest : public EntityTest {
protected:
    // The first enemy of `stage` the generator makes of the wanted kind, optionally only
    // among the large (doubled health) or small ones.
    Enemy make(int stage, const std::string& kind, int size_factor = 0) {
        // Kind and size cannot be requested from the constructor, so this draws again until both
        // match.
        for (int tries = 0; tries < 2000; ++tries) {
            Enemy e(1, 500, 300, sound, stage);
            // The line between small and large lies at about 0.367. A size_factor of 1 wants
            // small, 2 wants large and 0 takes either.
            const bool large = e.size_scale >= 0.1 + 1 / 3.75;
            if (enemy_kind_name(e.enemy_type) == kind && (size_factor == 0 || large == (size_factor == 2)))
                return e;
        }
        // A fatal assertion cannot be used in a function that returns a value. This records the
        // failure, and the test goes on with an enemy of some other kind or size.
        ADD_FAILURE() << "no " << kind << " enemy in stage " << stage;
        return Enemy(1, 500, 300, sound, stage);
    }
};

TEST_F(EnemyTest, EachStageSpawnsItsOwnKinds) {
    const std::vector<std::pair<int, std::set<std::string>>> cases{
        {1, {"basic", "fighter", "bomber"}},
        {4, {"basic", "fighter", "bomber"}},
        {5, {"fighter", "bomber", "elite", "nightmare"}},
        {6, {"cosmic", "voidwalker", "starforge", "nebula_lord", "quantum_beast"}},
    };
    for (const auto& [stage, kinds] : cases) {
        // Comparing whole sets catches a foreign kind as well as a missing one, provided the 300
        // draws are enough for each kind to turn up.
        std::set<std::string> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(std::string(enemy_kind_name(Enemy(1, 0, 0, sound, stage).enemy_type)));
        EXPECT_EQ(seen, kinds) << "stage " << stage;
    }
}

TEST_F(EnemyTest, SpeedIsFasterInStageFive) {
    for (const int stage : {1, 5, 6}) {
        double low = 1e9, high = 0;
        for (int i = 0; i < 500; ++i) {
            const Enemy e(1, 0, 0, sound, stage);
            low = std::min(low, e.speed);
            high = std::max(high, e.speed);
        }
        // The range includes its lower end and excludes its upper one: 4 to 8 in stage 5,
        // otherwise 2 to 5. The first two checks keep draws inside it, and the last two require
        // some within 0.2 of each end, so a range that is too narrow fails too.
        const double lo = stage == 5 ? 4 : 2, hi = stage == 5 ? 8 : 5;
        EXPECT_GE(low, lo) << "stage " << stage;
        EXPECT_LT(high, hi) << "stage " << stage;
        EXPECT_LT(low, lo + 0.2) << "stage " << stage;
        EXPECT_GT(high, hi - 0.2) << "stage " << stage;
    }
}

TEST_F(EnemyTest, HealthIsKindTimesStageTimesSize) {
    struct Case {
        int stage;
        const char* kind;
        int small, large;
    };
    // A large enemy has exactly twice the health of a small one. The stage counts as well: a small
    // basic has 1 in stage 1 and 2 in stage 4.
    const std::vector<Case> cases{
        {1, "basic", 1, 2},        {3, "fighter", 2, 4},        {4, "basic", 2, 4},  {4, "bomber", 4, 8},
        {5, "elite", 12, 24},      {5, "nightmare", 18, 36},    {6, "cosmic", 4, 8}, {6, "voidwalker", 5, 10},
        {6, "nebula_lord", 7, 14}, {6, "quantum_beast", 8, 16},
    };
    for (const Case& c : cases) {
        const Enemy small = make(c.stage, c.kind, 1);
        const Enemy large = make(c.stage, c.kind, 2);
        EXPECT_EQ(small.max_health, c.small) << c.kind << " stage " << c.stage;
        EXPECT_EQ(large.max_health, c.large) << c.kind << " stage " << c.stage;
        EXPECT_EQ(large.health, large.max_health);
    }
}

TEST_F(EnemyTest, IdsSurviveMoves) {
    std::vector<Enemy> list;
    for (int i = 0; i < 10; ++i) list.emplace_back(i + 1, 0, 0, sound);
    // Growing the vector and erasing its front both relocate enemies. The one at index 3 ends up
    // at index 2 and must bring its id along.
    const int third = list[3].id;
    list.erase(list.begin());
    EXPECT_EQ(list[2].id, third);
}

// One group of a volley: `count` bullets of a colour and speed at the listed angles.
struct Group {
    // Kept apart from angles because the random burst lists none but still has a number of bullets
    // to check.
    int count;
    Color color;
    // Not read for the random burst, whose speeds are checked against a range instead.
    double speed;
    std::vector<double> angles;  // radians; empty for the random burst
};
struct VolleyCase {
    const char* kind;
    int stage;
    std::vector<Group> groups;
};

// Lists angles ring by ring, in firing order. With 10 bullets 36 degrees apart, 3 rings, a ring
// step of 120 and a turn of 40, the rings start at 40, 160 and 280 degrees. As 120 is 3 x 36 + 12,
// they interleave into 30 directions 12 degrees apart.
std::vector<double> ring_angles(int count, double step_deg, double turn_deg, int rings = 1,
                                double ring_step = 0) {
    std::vector<double> out;
    for (int k = 0; k < rings; ++k)
        for (int i = 0; i < count; ++i)
            out.push_back((i * step_deg + k * ring_step + turn_deg) * std::numbers::pi / 180);
    return out;
}

TEST_F(EnemyTest, VolleysFireTheirGroupsInOrder) {
    // Must not be 0, or the different turn factors of the rings would go unnoticed. Starforge
    // turns by 3 x 10 = 30 degrees, exactly one step of its ring, so only the order of its bullets
    // reveals the turn.
    constexpr double ROTATION = 10;  // the rings turn with the enemy
    // Angle 0 points left and a quarter turn points straight up, the middle of the nightmare's
    // second group.
    const double half_pi = std::numbers::pi / 2;
    const std::vector<VolleyCase> cases{
        {"basic", 1, {{1, {255, 50, 50}, 8, {0}}}},
        {"fighter", 1, {{3, {255, 150, 0}, 7, {-0.3, 0, 0.3}}}},
        {"bomber", 1, {{5, {255, 50, 255}, 6, {-0.6, -0.3, 0, 0.3, 0.6}}}},
        {"elite", 5, {{7, {255, 0, 150}, 9, {-0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6}}}},
        {"nightmare",
         5,
         {{5, {255, 0, 0}, 10, {-0.8, -0.4, 0, 0.4, 0.8}},
          {3, {150, 0, 255}, 8, {half_pi - 0.5, half_pi, half_pi + 0.5}}}},
        {"cosmic",
         6,
         {{8, {255, 215, 0}, 12, ring_angles(8, 45, ROTATION)}, {3, {255, 140, 0}, 15, {-0.2, 0, 0.2}}}},
        {"voidwalker",
         6,
         {{6, {75, 0, 130}, 14, ring_angles(6, 60, 2 * ROTATION)},
          {4, {0, 0, 0}, 18, {-0.45, -0.15, 0.15, 0.45}}}},
        {"starforge",
         6,
         {{12, {255, 100, 0}, 16, ring_angles(12, 30, 3 * ROTATION)},
          {5, {255, 255, 100}, 20, {-0.8, -0.4, 0, 0.4, 0.8}}}},
        {"nebula_lord", 6, {{15, {150, 100, 255}, 0, {}}, {3, {100, 200, 255}, 25, {-0.1, 0, 0.1}}}},
        {"quantum_beast",
         6,
         {{30, {255, 0, 255}, 22, ring_angles(10, 36, 4 * ROTATION, 3, 120)},
          {7, {255, 255, 255}, 30, {-0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6}}}},
    };
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Enemy e = make(c.stage, c.kind);
        // Has to be set before shoot(), which reads it for the ring angles.
        e.rotation = ROTATION;
        e.shoot();
        size_t total = 0;
        for (const Group& g : c.groups) total += static_cast<size_t>(g.count);
        // Fatal, because the loop below indexes e.bullets by the expected total.
        ASSERT_EQ(e.bullets.size(), total);
        // Runs on across the groups, so a volley that fires its groups in another order fails.
        size_t b = 0;
        for (const Group& g : c.groups) {
            for (int i = 0; i < g.count; ++i, ++b) {
                const Bullet& bullet = e.bullets[b];
                EXPECT_EQ(bullet.color, g.color) << "bullet " << b;
                EXPECT_FALSE(bullet.is_player);
                EXPECT_EQ(bullet.x, 500);
                EXPECT_EQ(bullet.y, 320) << "muzzle at the left edge, mid-height";
                const double s = std::hypot(bullet.velocity_x, bullet.velocity_y);
                // Burst directions are random, so only the speed is checked here;
                // NebulaBurstScattersInEveryDirection covers their spread.
                if (g.angles.empty()) {
                    EXPECT_GE(s, 12);
                    EXPECT_LT(s, 18);
                    continue;
                }
                const double a = g.angles[static_cast<size_t>(i)];
                // Both parts are negated, as y grows downwards. At speed 7, an angle of 0.3 gives
                // about (-6.69, -2.07), which is left and slightly up.
                EXPECT_NEAR(bullet.velocity_x, -g.speed * std::cos(a), 1e-9) << "bullet " << b;
                EXPECT_NEAR(bullet.velocity_y, -g.speed * std::sin(a), 1e-9) << "bullet " << b;
            }
        }
    }
}

TEST_F(EnemyTest, NebulaBurstScattersInEveryDirection) {
    Enemy e = make(6, "nebula_lord");
    bool left = false, right = false, up = false, down = false;
    for (int volley = 0; volley < 5; ++volley) {
        e.bullets.clear();
        e.shoot();
        // Only the first 15 bullets belong to the burst. The three aimed shots behind them fly
        // left and would satisfy that direction by themselves.
        for (int i = 0; i < 15; ++i) {
            left |= e.bullets[static_cast<size_t>(i)].velocity_x < -5;
            right |= e.bullets[static_cast<size_t>(i)].velocity_x > 5;
            up |= e.bullets[static_cast<size_t>(i)].velocity_y < -5;
            down |= e.bullets[static_cast<size_t>(i)].velocity_y > 5;
        }
    }
    EXPECT_TRUE(left && right && up && down);
}

// Frames between volleys, for an enemy held in place.
std::vector<int> volley_gaps(Enemy& e, int frames) {
    std::vector<int> gaps;
    // The first gap therefore counts from the start of the call.
    int last = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        // Without this the enemy would travel far past the left edge over thousands of frames.
        e.x = 500;
        e.bullets.clear();  // only the timing matters here
        e.update();
        // A timer of 0 after an update is taken as the sign that this update fired.
        if (e.shoot_timer == 0) {
            gaps.push_back(frame - last);
            last = frame;
        }
    }
    return gaps;
}

TEST_F(EnemyTest, VolleysComeAfterTheIntervalWithAFreshDrawEachFrame) {
    struct Case {
        int stage;
        const char* kind;
        int interval;
    };
    for (const Case& c : std::vector<Case>{
             {1, "basic", 90}, {2, "fighter", 60}, {5, "nightmare", 20}, {6, "quantum_beast", 15}}) {
        SCOPED_TRACE(c.kind);
        Enemy e = make(c.stage, c.kind);
        const std::vector<int> gaps = volley_gaps(e, 6000);
        // The longest allowed gap for the slowest case is 90 + 31 = 121 frames, so 6000 frames
        // hold at least 49 volleys. The check also keeps the minimum and maximum below from
        // reading an empty list.
        ASSERT_GT(gaps.size(), 40u);
        EXPECT_EQ(*std::min_element(gaps.begin(), gaps.end()) >= c.interval + 1, true);
        EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), c.interval + 31);
        // Drawing the wait afresh every frame fires early in the window far more often
        // than one draw per volley would (whose mean gap is the window's middle, f + 16).
        double mean = 0;
        for (const int g : gaps) mean += g;
        mean /= static_cast<double>(gaps.size());
        // For the basic enemy the limit is 102, while one draw per volley would average about 106.
        EXPECT_LT(mean, c.interval + 12);
    }
}

TEST_F(EnemyTest, SpinAndWeaveByStageAndKind) {
    struct Case {
        int stage;
        const char* kind;
        double spin;
        double weave_at_100;  // vertical step when the move ends at x = 100
    };
    const std::vector<Case> cases{
        {2, "bomber", 2, 0},
        {5, "fighter", 3, 0},
        {5, "elite", 5, 1.8185948536513634},
        {5, "nightmare", 8, -0.20086023064111203},
        {6, "cosmic", 10, 1.657204714101836},
        {6, "starforge", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Enemy e = make(c.stage, c.kind);
        // Switches off the drift, leaving the weave as the only vertical motion.
        e.vertical_movement = 0;
        // The weave depends on x after the move, so the start is shifted by one step to land on
        // 100.
        e.x = 100 + e.speed;
        e.y = 300;
        e.update();
        EXPECT_DOUBLE_EQ(e.x, 100);
        EXPECT_NEAR(e.y, 300 + c.weave_at_100, 1e-9);
        EXPECT_DOUBLE_EQ(e.rotation, c.spin);
    }
}

TEST_F(EnemyTest, DriftTurnsAtTheEdgesWithoutClamping) {
    Enemy still = make(1, "basic");
    still.vertical_movement = 0;
    still.y = 300;
    for (int i = 0; i < 100; ++i) still.update();
    EXPECT_EQ(still.y, 300);

    Enemy low = make(1, "basic");
    low.vertical_movement = 1;
    low.vertical_speed = 1;
    // Half a pixel above the turning line for an enemy 40 high, so a step of 1 crosses it by 0.5.
    low.y = REF_HEIGHT - 40 - 0.5;
    low.update();
    EXPECT_DOUBLE_EQ(low.y, REF_HEIGHT - 40 + 0.5) << "overshoots by up to one step";
    EXPECT_EQ(low.vertical_movement, -1);

    // Made at the top moving up, it shakes between 0 and -vertical_speed.
    Enemy top = make(1, "basic");
    top.vertical_movement = -1;
    top.vertical_speed = 0.75;
    top.y = 0;
    // The turn also happens at exactly 0. The first step reaches -0.75 and reverses, the second
    // returns to 0 and reverses again.
    for (const double expected : {-0.75, 0.0, -0.75, 0.0}) {
        top.update();
        EXPECT_DOUBLE_EQ(top.y, expected);
    }

    // A stage 5 fighter does not weave, so the drift is all that changes y.
    Enemy fast = make(5, "fighter");
    fast.vertical_movement = 1;
    fast.vertical_speed = 1;
    fast.y = 300;
    fast.update();
    EXPECT_DOUBLE_EQ(fast.y, 301.5) << "stage 5 drifts half again as fast";
}

TEST_F(EnemyTest, BulletsFlyWithTheEnemyAndDropPastTheLeftEdge) {
    Enemy e = make(5, "nightmare");
    e.x = 30;
    // Holds back only the volleys update() would fire; the direct call to shoot() below still
    // works.
    e.shoot_timer = -100000;  // no further volley
    e.shoot();
    e.update();
    ASSERT_EQ(e.bullets.size(), 8u);
    // Index 2 is the middle of the five-shot fan, with angle 0 and speed 10.
    EXPECT_NEAR(e.bullets[2].x, 30 - 10, 1e-9) << "the straight shot moved one step";
    // Eleven updates in all are needed. The slowest leftward shot covers 8 x sin 0.5, about 3.84 a
    // frame, so it would be at -8.4 after ten and is at -12.2 after eleven.
    for (int i = 0; i < 10; ++i) e.update();
    // Everything heading left is gone once past x = -10; the straight-up and up-right
    // shots stay with their enemy wherever they fly.
    ASSERT_EQ(e.bullets.size(), 2u);
    // The straight-up shot has a velocity_x of about -5e-16 instead of 0, since the cosine of a
    // rounded quarter turn is not exactly 0.
    for (const Bullet& b : e.bullets) EXPECT_GT(b.velocity_x, -1e-9);
}

TEST_F(EnemyTest, HealthColourByShareOfHealth) {
    const Color base{0, 100, 255};
    struct Case {
        int health, max_health;
        Color expected;
    };
    // Each limit belongs to the lower band: 6 of 10 is already yellow and 3 of 10 already red.
    // Health below zero stays red.
    const std::vector<Case> cases{
        {10, 10, base},         {7, 10, base},          {6, 10, {255, 255, 0}},  {4, 10, {255, 255, 0}},
        {3, 10, {255, 50, 50}}, {0, 10, {255, 50, 50}}, {-2, 10, {255, 50, 50}},
    };
    Enemy e = make(2, "fighter");
    for (const Case& c : cases) {
        e.health = c.health;
        e.max_health = c.max_health;
        EXPECT_EQ(e.get_health_color(base), c.expected) << c.health << "/" << c.max_health;
    }
}

TEST_F(EnemyTest, FireBulletsCarryTheirFractionSoEveryFifthDealsTwo) {
    Enemy e = make(6, "quantum_beast", 2);
    // Well above the kind's maximum of 16, so that ten hits do not use it up.
    e.health = 100;
    std::vector<int> dealt;
    for (int i = 0; i < 10; ++i) dealt.push_back(e.take_damage(FIRE_BULLET_DAMAGE));
    // Each hit deals 1 and leaves a fifth over. On every fifth hit the leftovers make one more
    // whole point, so ten hits cost 12.
    EXPECT_EQ(dealt, (std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1, 2}));
    EXPECT_EQ(e.health, 88);

    // A new enemy starts with no fraction carried over. Whole damage leaves none behind either, so
    // every hit deals exactly what was asked.
    Enemy plain = make(6, "quantum_beast", 2);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(plain.take_damage(1), 1);
    EXPECT_EQ(plain.take_damage(3), 3);
    EXPECT_EQ(plain.health, 16 - 10);
}

TEST_F(EnemyTest, KillPointsByWeaponStageAndRams) {
    struct Case {
        int stage;
        const char* kind;
        KillBy by;
        int earlier_rams;
        int points;
    };
    // Fractions are cut off. A stage 2 basic is worth 15, a missile makes that 22.5 and so 22, and
    // a ram after 100 earlier ones makes it 16.5 and so 16. After 1000 rams a fighter's 20 has
    // doubled to 40.
    const std::vector<Case> cases{
        {1, "basic", KillBy::Bullet, 0, 10},   {1, "fighter", KillBy::Bullet, 0, 20},
        {2, "basic", KillBy::Bullet, 0, 15},   {2, "basic", KillBy::Missile, 0, 22},
        {4, "bomber", KillBy::Missile, 0, 75}, {6, "cosmic", KillBy::Missile, 0, 105},
        {2, "basic", KillBy::Ram, 100, 16},    {6, "starforge", KillBy::Ram, 100, 77},
        {4, "basic", KillBy::Ram, 100, 27},    {1, "fighter", KillBy::Ram, 1000, 40},
    };
    for (const Case& c : cases) {
        // No size is asked for, so the points must be the same for small and large enemies.
        const Enemy e = make(c.stage, c.kind);
        EXPECT_EQ(e.kill_points(c.by, c.stage, c.earlier_rams), c.points)
            << c.kind << " stage " << c.stage << " rams " << c.earlier_rams;
    }
}

TEST_F(EnemyTest, AStageThatDoesNotExistIsReportedAndClamped) {
    ::testing::internal::CaptureStdout();
    // Built between starting and ending the capture, because the message is printed during
    // construction.
    const Enemy e(1, 0, 0, sound, 9);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(e.current_stage, 6);
    // Compares the whole output, so any other line printed by the constructor would fail as well.
    EXPECT_EQ(out, "Enemy made for stage 9, which does not exist; using stage 6\n");
}

}  // namespace
}  // namespace astravex
