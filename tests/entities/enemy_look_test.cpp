#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "entities/enemy.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"
#include "support/kinds.hpp"
#include "support/picture.hpp"

namespace astravex {
namespace {

using testing::painted_box;

class EnemyLookTest : public EntityTest {
protected:
    // An enemy of a chosen kind whose box is centred on (100, 100) of a 200 x 200 canvas.
    Enemy posed(const std::string& kind, double size_scale, double rotation = 0, int health = 10) {
        Enemy e(1, 80, 80, sound, 1);
        e.enemy_type = testing::enemy_kind_named(kind);
        e.size_scale = size_scale;
        e.rotation = rotation;
        e.max_health = 10;
        e.health = health;
        return e;
    }
    static Surface canvas() {
        Surface s(200, 200);
        fill(s, BLACK);
        return s;
    }
};

TEST_F(EnemyLookTest, StageOneShapesKeepTheirColoursAtAnyHealth) {
    struct Case {
        const char* kind;
        int probe_x, probe_y;
        Color expected;
    };
    const std::vector<Case> cases{
        {"basic", 84, 100, RED},  // the dart's point, at the box's left edge
        {"basic", 100, 100, RED},    {"fighter", 105, 105, {255, 200, 0}},  // off the spikes
        {"fighter", 90, 91, ORANGE},                                        // between the heart and the rim
        {"bomber", 100, 100, WHITE},                                        // the hub
        {"bomber", 92, 100, PURPLE},
    };
    for (const int health : {10, 2}) {
        for (const Case& c : cases) {
            Surface s = canvas();
            posed(c.kind, 0.4, 0, health).draw(s, 1);
            EXPECT_EQ(s.get_at(c.probe_x, c.probe_y), c.expected) << c.kind << " health " << health;
        }
    }
    Surface s = canvas();
    posed("basic", 0.4).draw(s, 1);
    const Rect dart = painted_box(s);
    EXPECT_EQ(dart.x, 80) << "the dart spans the box";
    EXPECT_NEAR(dart.w, 40, 2);
    EXPECT_NEAR(dart.h, 30, 2);
}

TEST_F(EnemyLookTest, CubeAtRestIsASquareOfTheSizeTintedByHealth) {
    // size int(90 x 0.5) = 45: the front and back faces coincide on a 45-pixel square.
    struct Case {
        int health;
        Color fill;
    };
    for (const Case& c : std::vector<Case>{{10, {0, 100, 255}}, {5, {255, 255, 0}}, {3, {255, 50, 50}}}) {
        Surface s = canvas();
        posed("fighter", 0.5, 0, c.health).draw(s, 2);
        EXPECT_EQ(s.get_at(100, 100), c.fill) << "health " << c.health;
        const Rect box = painted_box(s);
        EXPECT_NEAR(box.w, 45, 2);
        EXPECT_NEAR(box.h, 45, 2);
        EXPECT_NEAR(box.x + box.w / 2.0, 100, 1.5);
        EXPECT_NEAR(box.y + box.h / 2.0, 100, 1.5);
    }
}

TEST_F(EnemyLookTest, SolidsTurnWithRotation) {
    for (const int stage : {2, 3}) {
        for (const char* kind : {"basic", "fighter", "bomber"}) {
            Surface still = canvas(), turned = canvas();
            posed(kind, 0.4, 0).draw(still, stage);
            posed(kind, 0.4, 30).draw(turned, stage);
            int differing = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) differing += still.get_at(x, y) != turned.get_at(x, y);
            EXPECT_GT(differing, 50) << kind << " stage " << stage;
        }
    }
}

TEST_F(EnemyLookTest, TetrahedronOfQuarterScaleIsSizeTwentyEight) {
    // At rest its corners lie at x = +-0.7 x 28 and y from -0.5 to 1 of 0.7 x 28.
    Surface s = canvas();
    posed("basic", 0.25).draw(s, 2);
    const Rect box = painted_box(s);
    EXPECT_NEAR(box.w, 2 * 19.6, 3);
    EXPECT_NEAR(box.h, 1.5 * 19.6, 3);
    EXPECT_NEAR(box.y, 100 - 9.8, 2) << "the apex points down";
}

TEST_F(EnemyLookTest, EachFormSitsWhereItsTableSays) {
    struct Case {
        int stage;
        const char* kind;
        double size_scale;
        int probe_x, probe_y;
        Color expected;
    };
    const std::vector<Case> cases{
        // tron disc, size 50: the core of radius int(0.3 x 30) = 9 in c + 100.
        {4, "bomber", 0.5, 100, 100, {255, 100, 228}},
        // light cycle, size 45: the hull body in c, a trail beyond its tail at y = cy.
        {4, "basic", 0.5, 100, 100, {0, 255, 255}},
        {4, "basic", 0.5, 100 + 18 + 6, 100, {0, 255, 255}},
        // recognizer, size 37: diamond in c off the grid lines.
        {4, "fighter", 0.5, 100 + 3, 100 + 3, {255, 128, 0}},
        // nightmare bomber, size 55: the core of radius 13.
        {5, "bomber", 0.5, 100, 100, {255, 100, 100}},
        // nightmare elite, size 60: the six-pointed body in c.
        {5, "elite", 0.5, 100, 100, {255, 100, 0}},
        // starforge, size 100: the heart of radius 25 and the body out to 33.
        {6, "starforge", 0.5, 100 - 20, 100 + 15, {255, 255, 100}},
        {6, "starforge", 0.5, 100 - 30, 100 + 5, {255, 200, 50}},
    };
    for (const Case& c : cases) {
        Surface s = canvas();
        posed(c.kind, c.size_scale).draw(s, c.stage);
        EXPECT_EQ(s.get_at(c.probe_x, c.probe_y), c.expected) << c.kind << " stage " << c.stage;
    }
}

// How many pixels of colour c there are and how far the farthest is from (100, 100).
std::pair<int, double> spread_of(const Surface& s, Color c) {
    int count = 0;
    double farthest = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.get_at(x, y) == c) {
                ++count;
                farthest = std::max(farthest, std::hypot(x - 100.0, y - 100.0));
            }
    return {count, farthest};
}

TEST_F(EnemyLookTest, BodiesHaveTheRadiusTheirSizeGives) {
    struct Case {
        int stage;
        const char* kind;
        Color body;
        double radius;  // of the disc at size_scale 0.5
    };
    const std::vector<Case> cases{
        {5, "nightmare", {50, 0, 0}, 35},        // size 70, disc size // 2
        {6, "cosmic", {255, 255, 200}, 20},      // size 80, heart size // 4
        {6, "nebula_lord", {100, 50, 200}, 55},  // size 110, disc size // 2
        {6, "voidwalker", {20, 0, 40}, 45},      // size 90, disc size // 2
        {4, "bomber", {255, 100, 228}, 9},       // tron disc, size 50, core int(0.3 x 30)
    };
    for (const Case& c : cases) {
        Surface s = canvas();
        posed(c.kind, 0.5).draw(s, c.stage);
        const auto [count, farthest] = spread_of(s, c.body);
        EXPECT_GT(count, c.radius * c.radius / 2) << c.kind << ": most of the disc shows";
        EXPECT_LE(farthest, c.radius + 0.5) << c.kind;
        EXPECT_GE(farthest, c.radius - 1.5) << c.kind;
    }
}

TEST_F(EnemyLookTest, OnlyTheVoidwalkerAmongEntitiesShowsItsHealth) {
    // The cosmic entity's heart is a fixed colour; the voidwalker's innermost ring, at
    // radius int(0.3 x 90 + 10 sin 0) = 27, takes (0.5 r, 0, 0.8 b) of the health colour.
    for (const int health : {10, 2}) {
        Surface cosmic = canvas();
        posed("cosmic", 0.5, 0, health).draw(cosmic, 6);
        EXPECT_EQ(cosmic.get_at(100, 100), (Color{255, 255, 200}));

        Surface s = canvas();
        posed("voidwalker", 0.5, 0, health).draw(s, 6);
        const Color rim = health == 10 ? Color{37, 0, 104} : Color{127, 0, 40};
        const int hits = [&] {
            int n = 0;
            for (int y = 0; y < 200; ++y) n += s.get_at(100 + 26, y) == rim || s.get_at(100 - 26, y) == rim;
            return n;
        }();
        EXPECT_GT(hits, 0) << "health " << health;
    }
}

TEST_F(EnemyLookTest, BulletsAreDrawnWithTheirEnemy) {
    Enemy e = posed("basic", 0.3);
    e.shoot();
    e.bullets[0].x = 20;
    e.bullets[0].y = 20;
    Surface s = canvas();
    e.draw(s, 1);
    EXPECT_EQ(s.get_at(25, 23), (Color{200, 200, 220})) << "the enemy shot's highlight";
}

}  // namespace
}  // namespace astravex
