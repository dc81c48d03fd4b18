/*
 * Drives a boss frame by frame through its public fields and checks its picture loading, muzzle
 * scan, entry, movement, volleys, phases, damage and drawing. Most tests place the boss in its
 * box, preset a timer or the health so that one update triggers the event, and then look at its
 * bullets, its printed messages or the pixels of a canvas. Console output is part of what is
 * checked, so it is captured around the calls that print. Tests with real pictures need the
 * working directory to hold the assets folder.
 */
#include "entities/boss/boss.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

// Builds the expected result of a scan: rows 0, step, 2 * step and so on. Both steps in use cover
// the full height of 360, as 20 * 18 and 15 * 24.
std::vector<SpawnPoint> column_points(int column, int step, int count) {
    std::vector<SpawnPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({column, i * step});
    return points;
}
// The fallback when the scan finds nothing: a quarter, half and three quarters of the way down the
// 360-pixel height.
const std::vector<SpawnPoint> DEFAULT_MUZZLES{{0, 90}, {0, 180}, {0, 270}};

// A boss-sized picture, transparent but for whole columns painted with one alpha.
Surface sprite_with_columns(const std::vector<int>& columns, int alpha, Color color = WHITE) {
    Surface s(Boss::WIDTH, Boss::HEIGHT);
    for (int column : columns)
        for (int y = 0; y < Boss::HEIGHT; ++y) s.set_at(column, y, color.with_alpha(alpha));
    return s;
}

// The directions of a volley's bullets, in radians within [0, 2 pi), sorted.
std::vector<double> directions_of(std::span<const BossBullet> bullets) {
    std::vector<double> angles;
    for (const BossBullet& b : bullets) {
        const double a = std::atan2(b.velocity_y, b.velocity_x);
        // atan2 answers between -pi and pi; moving the negative half up by a full turn lets the
        // sorted list run once round the circle.
        angles.push_back(a < 0 ? a + 2 * std::numbers::pi : a);
    }
    std::ranges::sort(angles);
    return angles;
}
// The widest angle around the circle with no bullet in it.
double widest_gap(const std::vector<double>& angles) {
    // Starts with the gap that crosses angle zero, from the last direction round to the first,
    // which the loop below can't see. The list must not be empty and must be sorted.
    double widest = angles.front() + 2 * std::numbers::pi - angles.back();
    for (size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
    return widest;
}
// The smallest angle between a direction of one set and a direction of the other.
double nearest(const std::vector<double>& one, const std::vector<double>& other) {
    double least = 2 * std::numbers::pi;
    for (const double a : one)
        for (const double b : other) {
            const double d = std::fabs(a - b);
            // Takes the shorter way round: for 0.1 and 6.2 the plain difference is 6.1, but the
            // directions are only about 0.18 apart.
            least = std::min(least, std::min(d, 2 * std::numbers::pi - d));
        }
    return least;
}

// Supplies bosses in known states. GoogleTest allows only one stdout capture at a time, so the
// helpers that build a boss must not be called while a test is already capturing.
class BossTest : public EntityTest {
protected:
    Boss make_boss(int stage = 2, double x = REF_WIDTH + 100, double y = REF_HEIGHT / 2) {
        ::testing::internal::CaptureStdout();
        Boss boss(x, y, sound, stage);
        ::testing::internal::GetCapturedStdout();
        return boss;
    }
    // A boss already in its box and fighting, with the given muzzles.
    Boss fighting_boss(std::vector<SpawnPoint> muzzles) {
        // The constructor's picture stays in place; only the muzzles it found are replaced, so
        // volley sizes depend on the test and not on the artwork.
        Boss boss = make_boss(2, 600, 200);
        boss.entering = false;
        boss.bullet_spawn_points = std::move(muzzles);
        return boss;
    }
    // Runs one frame in which the boss fires `pattern` and answers what it fired.
    std::vector<BossBullet> volley(Boss& boss, int pattern) {
        boss.attack_pattern = pattern;
        // One frame short of the first phase's interval of 60, so the next update fires. That
        // update also moves the new bullets one step, which is why tests subtract the velocity to
        // find the muzzle a bullet left from.
        boss.shoot_timer = 59;
        boss.bullets.clear();
        boss.update();
        return boss.bullets;
    }
};

TEST_F(BossTest, MuzzleScanOfTheLeftEdge) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        int alpha;
        std::vector<SpawnPoint> expected;
    };
    // The cases fix three rules: column 0 is sampled every 18 rows and beats the others, columns 1
    // to 4 are sampled every 24 rows with the leftmost hit winning, and the alpha must be above
    // 128, so 129 counts and 128 doesn't.
    const std::vector<Case> cases{
        {"opaque column 0 gives all 20 sampled rows", {0}, 255, column_points(0, 18, 20)},
        {"column 2 alone: rows that are multiples of 24", {2}, 255, column_points(2, 24, 15)},
        {"the first inset column that fires wins", {1, 3}, 200, column_points(1, 24, 15)},
        {"column 0 wins over inset columns", {0, 1}, 129, column_points(0, 18, 20)},
        {"alpha exactly 128 is not a muzzle", {0, 1, 2, 3, 4}, 128, DEFAULT_MUZZLES},
        {"nothing opaque in columns 0 to 4", {5, 6}, 255, DEFAULT_MUZZLES},
    };
    for (const Case& c : cases) {
        const Surface sprite = sprite_with_columns(c.columns, c.alpha);
        ::testing::internal::CaptureStdout();
        const auto points = left_edge_spawn_points(&sprite);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(points, c.expected) << c.name;
        // The message counts the points returned, so a scan that falls back to the defaults still
        // reports 3.
        EXPECT_EQ(out,
                  "Boss: Found " + std::to_string(c.expected.size()) + " bullet spawn points on left edge\n")
            << c.name;
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(left_edge_spawn_points(nullptr), DEFAULT_MUZZLES);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a drawn boss announces no scan";
}

TEST_F(BossTest, RowsBetweenTheSampledOnesAreNotScanned) {
    Surface sprite(Boss::WIDTH, Boss::HEIGHT);
    // Rows 1 to 17 lie between the first two sampled rows, 0 and 18, so the scan misses them and
    // the defaults apply.
    for (int y = 1; y < 18; ++y) sprite.set_at(0, y, WHITE);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(left_edge_spawn_points(&sprite), DEFAULT_MUZZLES);
    ::testing::internal::GetCapturedStdout();
}

TEST_F(BossTest, MaskKeepsAlphaAbove127WhileMuzzlesNeedAbove128) {
    Boss boss = make_boss();
    // Alpha 128 is the value where the two limits differ: the pixel is solid for collisions but
    // gives no muzzle. Using the same boss twice also shows that a new sprite replaces the old
    // mask.
    for (const auto& [alpha, in_mask] : std::vector<std::pair<int, bool>>{{127, false}, {128, true}}) {
        ::testing::internal::CaptureStdout();
        boss.use_sprite(sprite_with_columns({0, 200}, alpha));
        ::testing::internal::GetCapturedStdout();
        ASSERT_NE(boss.get_mask(), nullptr);
        EXPECT_EQ(boss.get_mask()->get(0, 90), in_mask) << alpha;
        EXPECT_EQ(boss.get_mask()->get(200, 359), in_mask) << alpha;
        EXPECT_FALSE(boss.get_mask()->get(100, 90)) << alpha;
        EXPECT_EQ(boss.bullet_spawn_points, DEFAULT_MUZZLES) << alpha;
    }
}

TEST_F(BossTest, SmallerPicturesAreScaledToTheBossSizeBeforeTheScan) {
    Boss boss = make_boss();
    Surface small(45, 36);
    fill_rect(small, {0, 0, 1, 36}, WHITE);
    ::testing::internal::CaptureStdout();
    boss.use_sprite(small);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(boss.boss_image->width(), 450);
    EXPECT_EQ(boss.boss_image->height(), 360);
    // The last of these points is at row 342, which exists only in the enlarged picture, so the
    // scan must come after the scaling.
    EXPECT_EQ(boss.bullet_spawn_points, column_points(0, 18, 20));
    EXPECT_TRUE(boss.get_mask()->get(9, 359));  // one source pixel became a 10 x 10 block
    EXPECT_FALSE(boss.get_mask()->get(10, 0));
}

// The shipped pictures: each stage's boss must find its own gun ports, which set how
// many bullets its fan and rings carry.
TEST_F(BossTest, EachStageLoadsItsPictureAndFindsItsGunPorts) {
    struct Case {
        int stage;
        int health;
        size_t muzzles;
    };
    for (const Case& c : std::vector<Case>{{2, 300, 3}, {3, 400, 4}, {4, 500, 6}, {5, 600, 9}}) {
        ::testing::internal::CaptureStdout();
        const Boss boss(1124, 384, sound, c.stage);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string stage = std::to_string(c.stage);
        // Comparing the whole output also fixes the order: the scan runs first, then the picture
        // is reported as loaded, then the boss as created.
        EXPECT_EQ(out, "Boss: Found " + std::to_string(c.muzzles) + " bullet spawn points on left edge\n" +
                           "Boss sprite loaded successfully: assets/boss_stage" + stage + ".png\n" +
                           "Stage " + stage + " Boss created! Health: " + std::to_string(c.health) + "\n");
        EXPECT_EQ(boss.health, c.health);
        EXPECT_EQ(boss.max_health, c.health);
        ASSERT_NE(boss.get_mask(), nullptr);
        for (const SpawnPoint& p : boss.bullet_spawn_points) {
            EXPECT_EQ(p.x, 0);
            EXPECT_TRUE(boss.get_mask()->get(p.x, p.y)) << "a muzzle must be part of the ship";
        }
        const int area = boss.get_mask()->count();
        // Of the frame's 162000 pixels the mask must hold more than 54000 and fewer than 145800,
        // which catches a mask that is nearly empty or one that ignores transparency.
        EXPECT_GT(area, Boss::WIDTH * Boss::HEIGHT / 3) << "the ship fills most of its frame";
        EXPECT_LT(area, Boss::WIDTH * Boss::HEIGHT * 9 / 10) << "with a transparent surround";
    }
}

// Runs in an empty temporary folder so that relative asset paths find nothing. The working
// directory belongs to the whole process, so it must be restored or later tests would lose their
// pictures.
class BossWithoutAssetsTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        home_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / "astravex_boss_assets";
        // Clears what an interrupted earlier run may have left, since a leftover assets/boss.png
        // would spoil the first half of the test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "assets");
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, because some systems refuse to remove the current
        // directory.
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(folder_);
    }
    std::string construct(int stage) {
        ::testing::internal::CaptureStdout();
        // emplace destroys any earlier boss and builds a new one in place, so a test can construct
        // again after changing the files.
        boss_.emplace(1124, 384, sound, stage);
        return ::testing::internal::GetCapturedStdout();
    }
    std::filesystem::path home_, folder_;
    std::optional<Boss> boss_;
};

TEST_F(BossWithoutAssetsTest, MissingPictureFallsBackToTheGenericOneThenToTheDrawnForm) {
    const std::string drawn = construct(3);
    const std::string failed = "Failed to load boss sprite for stage 3: ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason that follows comes from the image loader, and its wording is left open.
    ASSERT_EQ(drawn.rfind(failed, 0), 0u) << drawn;
    const std::string rest = drawn.substr(failed.size());
    const size_t line_end = rest.find('\n');
    EXPECT_GT(line_end, 0u) << "the reason is missing";
    EXPECT_EQ(rest.substr(line_end + 1), "Stage 3 Boss created! Health: 400\n");
    EXPECT_FALSE(boss_->boss_image.has_value());
    EXPECT_EQ(boss_->get_mask(), nullptr);
    EXPECT_EQ(boss_->bullet_spawn_points, DEFAULT_MUZZLES);

    const Surface generic = sprite_with_columns({0}, 255);
    // The second boss finds this file. The stage picture is still tried first, so its failure
    // message must appear again before the fallback succeeds.
    ASSERT_EQ(IMG_SavePNG(generic.sdl(), "assets/boss.png"), 0);
    const std::string fallback = construct(3);
    EXPECT_EQ(fallback.rfind(failed, 0), 0u) << fallback;
    EXPECT_NE(fallback.find("\nBoss: Found 20 bullet spawn points on left edge\n"
                            "Boss sprite loaded successfully: assets/boss.png (fallback)\n"
                            "Stage 3 Boss created! Health: 400\n"),
              std::string::npos)
        << fallback;
    EXPECT_NE(boss_->get_mask(), nullptr);
    EXPECT_EQ(boss_->bullet_spawn_points.size(), 20u);
}

TEST_F(BossTest, StageSixHasNoPictureAndIsTheDrawnForm) {
    ::testing::internal::CaptureStdout();
    const Boss boss(1124, 384, sound, 6);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Failed to load boss sprite for stage 6: ", 0), 0u) << out;
    EXPECT_NE(out.find("\nStage 6 Boss created! Health: 700\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("successfully"), std::string::npos) << "there is no assets/boss.png to fall back on";
    EXPECT_EQ(boss.get_mask(), nullptr);
    EXPECT_EQ(boss.bullet_spawn_points, DEFAULT_MUZZLES);
}

// Entry from just off the right edge: it fires on its 60th update with only its left 80
// pixels on the canvas, and the entry ends on its 201st.
TEST_F(BossTest, EntersFromTheRightFiringOnTheWay) {
    Boss boss = make_boss(2);
    for (int frame = 1; frame < 60; ++frame) boss.update();
    EXPECT_TRUE(boss.bullets.empty());
    boss.update();
    // Three pixels per update: 1124 - 60 * 3 = 944, which leaves 80 of the canvas's 1024 columns
    // covered by the boss.
    EXPECT_EQ(boss.x, 944);
    EXPECT_EQ(boss.bullets.size(), 1u);
    // 140 more updates make 200 in all, the last frame of the entry: 1124 - 200 * 3 = 524.
    for (int frame = 60; frame < 200; ++frame) boss.update();
    EXPECT_EQ(boss.x, 524);
    EXPECT_EQ(boss.y, 384);
    EXPECT_TRUE(boss.entering);

    ::testing::internal::CaptureStdout();
    boss.update();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Boss has entered the battlefield!\n");
    EXPECT_FALSE(boss.entering);
    EXPECT_EQ(boss.x, 524);
    EXPECT_EQ(boss.y, 328) << "the clamp lifts it into its box on the first free frame";
}

TEST_F(BossTest, MovesAtThePhaseSpeedEasesInAndStaysInItsBox) {
    struct Case {
        const char* name;
        int phase;
        double x, target_x;
        double expected_x;
    };
    const std::vector<Case> cases{
        {"phase 1 speed", 1, 600, 700, 601.5},     {"phase 2 speed", 2, 600, 500, 598.0},
        {"phase 3 speed", 3, 600, 700, 602.5},     {"eases in close to the goal", 1, 600, 601, 600.1},
        {"clamped on the left", 1, 400, 300, 474}, {"clamped on the right", 3, 800, 900, 724},
    };
    for (const Case& c : cases) {
        Boss boss = fighting_boss(DEFAULT_MUZZLES);
        // With 300 health this gives 300, 150 or 75. The last two lie exactly on the limits of
        // phases 2 and 3, so they also check that the limits are inclusive.
        boss.health = boss.max_health * (c.phase == 1 ? 4 : c.phase == 2 ? 2 : 1) / 4;
        ::testing::internal::CaptureStdout();
        boss.update();  // enters the phase, which sets its speed
        ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(boss.phase, c.phase);
        // Position and goal are set only now because the update that entered the phase may have
        // moved the boss. The next update then takes one step: at most the phase's speed, or a
        // tenth of the way when the goal is near, as in 600 to 600.1 for a goal of 601.
        boss.x = c.x;
        boss.target_x = c.target_x;
        boss.y = boss.target_y = 200;
        boss.movement_timer = -1;  // no float on this frame: sin(0) = 0
        boss.update();
        EXPECT_NEAR(boss.x, c.expected_x, 1e-9) << c.name;
        EXPECT_NEAR(boss.y, 200, 1e-9) << c.name;
    }
}

TEST_F(BossTest, PatternsForThreeSixAndNineMuzzles) {
    struct Case {
        size_t muzzles;
        size_t fan;
        size_t rings;  // bullets of pattern 2
        size_t ring_groups;
    };
    // More muzzles mean more rings with fewer bullets each: one ring of 8, two of 4 or three of 2.
    for (const Case& c : std::vector<Case>{{3, 3, 8, 1}, {6, 5, 8, 2}, {9, 5, 6, 3}}) {
        Boss boss = fighting_boss(column_points(0, 36, static_cast<int>(c.muzzles)));

        const auto fan = volley(boss, 1);
        ASSERT_EQ(fan.size(), c.fan) << c.muzzles;
        for (size_t i = 0; i < fan.size(); ++i) {
            // Angles start at -0.5 and grow by 0.25, so five bullets reach 0.5 while three stop at
            // 0. The minus sign on the velocity sends the fan to the left.
            const double a = -0.5 + 0.25 * static_cast<double>(i);
            EXPECT_NEAR(fan[i].velocity_x, -6 * std::cos(a), 1e-9);
            EXPECT_NEAR(fan[i].velocity_y, -6 * std::sin(a), 1e-9);
            EXPECT_EQ(fan[i].color, ORANGE);
        }

        const auto rings = volley(boss, 2);
        ASSERT_EQ(rings.size(), c.rings) << c.muzzles;
        const size_t per_ring = c.rings / c.ring_groups;
        std::vector<std::vector<double>> directions;
        for (size_t first = 0; first < rings.size(); first += per_ring) {
            const std::span ring(rings.begin() + static_cast<long>(first), per_ring);
            for (const BossBullet& b : ring) {
                EXPECT_EQ(b.color, MAGENTA);
                EXPECT_NEAR(std::hypot(b.velocity_x, b.velocity_y), 5, 1e-9);
                // One muzzle per ring: its bullets left from the same point.
                EXPECT_NEAR(b.y - b.velocity_y, ring[0].y - ring[0].velocity_y, 1e-9);
            }
            directions.push_back(directions_of(ring));
            // The gaps of a ring add up to a full turn, so the widest can equal the average only
            // if all of them are equal.
            EXPECT_NEAR(widest_gap(directions.back()), 2 * std::numbers::pi / static_cast<double>(per_ring),
                        1e-9)
                << c.muzzles << " muzzles: a ring's bullets are spaced evenly all round";
        }
        for (size_t r = 1; r < directions.size(); ++r)
            EXPECT_GT(nearest(directions[r], directions[0]), 0.1) << "two rings of a volley overlap";
        // The same pattern fired again must start from another angle, or a player could stay in
        // one gap for every volley.
        const auto next = volley(boss, 2);
        EXPECT_GT(nearest(directions_of(std::span(next.begin(), per_ring)), directions[0]), 0.1)
            << "the next volley's rings are not turned";
    }
}

TEST_F(BossTest, HeavyShotAndTripleStream) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    const auto heavy = volley(boss, 0);
    ASSERT_EQ(heavy.size(), 1u);
    EXPECT_EQ(heavy[0].color, RED);
    EXPECT_EQ(heavy[0].width, 16);
    EXPECT_EQ(heavy[0].height, 8);
    EXPECT_EQ(heavy[0].velocity_x, -8);
    EXPECT_EQ(heavy[0].velocity_y, 0);

    const auto stream = volley(boss, 3);
    ASSERT_EQ(stream.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stream[size_t(i)].color, YELLOW);
        EXPECT_EQ(stream[size_t(i)].width, 10);
        EXPECT_EQ(stream[size_t(i)].velocity_x, -7);
        // Vertical speeds are -2, 0 and 2, so the three bullets spread apart as they fly left.
        EXPECT_EQ(stream[size_t(i)].velocity_y, 2 * (i - 1));
    }
}

TEST_F(BossTest, MuzzlesAreDrawnPerBulletFromTheSpawnPoints) {
    Boss boss = fighting_boss(column_points(0, 36, 9));
    std::vector<long> rows;
    // 40 volleys of three give 120 picks from nine muzzles, enough that leaving one out by chance
    // is very unlikely.
    for (int shot = 0; shot < 40; ++shot) {
        const auto stream = volley(boss, 3);
        for (const auto& b : stream) {
            const long row = std::lround(b.y - b.velocity_y - boss.y);
            EXPECT_NEAR(b.x - b.velocity_x, boss.x, 1e-9);
            EXPECT_EQ(row % 36, 0) << row;
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    // unique only drops equal neighbours, so the rows must be sorted first; the distance to the
    // returned end is the number of distinct rows.
    EXPECT_EQ(std::unique(rows.begin(), rows.end()) - rows.begin(), 9) << "every muzzle gets used";
}

// Fires once per interval and never more than one volley in a frame, even when a phase
// change shortens the interval below the frames already counted.
TEST_F(BossTest, AtMostOneVolleyPerFrame) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    boss.shoot_timer = 50;
    boss.health = 70;  // straight to the critical phase: interval 25
    ::testing::internal::CaptureStdout();
    boss.update();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(boss.bullets.size(), 1u);
    // The count restarts at zero instead of keeping the frames beyond 25, so the next volleys come
    // exactly 25 and 50 frames later.
    EXPECT_EQ(boss.shoot_timer, 0);
    std::vector<int> volley_frames;
    for (int frame = 1; frame <= 60; ++frame) {
        const size_t before = boss.bullets.size();
        boss.update();
        if (boss.bullets.size() > before) volley_frames.push_back(frame);
        EXPECT_LE(boss.bullets.size(), before + 1);
    }
    EXPECT_EQ(volley_frames, (std::vector<int>{25, 50}));
}

TEST_F(BossTest, PatternIsRedrawnEvery300Frames) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    for (int frame = 1; frame < 300; ++frame) boss.update();
    EXPECT_EQ(boss.attack_pattern, 0) << "the boss opens with the heavy shot";
    std::vector<int> seen(4, 0);
    for (int draw = 0; draw < 80; ++draw) {
        // One frame short of the redraw, so each update picks a pattern. 80 picks should show all
        // four, repeats included.
        boss.attack_timer = 299;
        boss.update();
        EXPECT_EQ(boss.attack_timer, 0);
        ++seen[size_t(boss.attack_pattern)];
    }
    for (int pattern = 0; pattern < 4; ++pattern) EXPECT_GT(seen[size_t(pattern)], 0) << pattern;
}

TEST_F(BossTest, StageTwoPhasesAndHealthBarFollowHealth) {
    struct Case {
        int health;
        int phase;
        const char* message;
        Color bar;
        int attack_interval;
    };
    const char* damaged = "Boss entered DAMAGED phase!\n";
    const char* critical = "Boss entered CRITICAL phase!\n";
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    // The order matters because one boss runs through all the cases and its phase only goes up.
    // The last case separates the two rules: at 200 health the bar is green again, while the phase
    // and its firing interval stay critical.
    for (const Case& c : std::vector<Case>{{151, 1, "", GREEN, 60},
                                           {150, 2, damaged, YELLOW, 40},
                                           {76, 2, "", YELLOW, 40},
                                           {75, 3, critical, RED, 25},
                                           {200, 3, "", GREEN, 25}}) {  // healing never lowers it
        boss.health = c.health;
        boss.shoot_timer = 0;
        ::testing::internal::CaptureStdout();
        boss.update();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message) << c.health;
        EXPECT_EQ(boss.phase, c.phase) << c.health;
        int fired_after = 0;
        for (boss.bullets.clear(); boss.bullets.empty(); boss.update()) ++fired_after;
        // The update that entered the phase already counted one frame from zero, so it is added to
        // those counted by the loop.
        EXPECT_EQ(fired_after + 1, c.attack_interval) << c.health;

        Surface canvas(REF_WIDTH, REF_HEIGHT);
        boss.draw(canvas);
        // The bar is 400 pixels wide from column 312 and its fill is cut to whole pixels: 150
        // health ends at 512, 151 at 513. The checks below take the last filled column and the
        // first empty one.
        const int bar_end = 312 + 400 * c.health / 300;
        EXPECT_EQ(canvas.get_at(320, 40), c.bar) << c.health;
        EXPECT_EQ(canvas.get_at(bar_end - 1, 40), c.bar) << c.health;
        EXPECT_EQ(canvas.get_at(bar_end, 40), (Color{50, 0, 0})) << c.health;
        EXPECT_EQ(canvas.get_at(312, 40), WHITE) << "border";
    }
}

TEST_F(BossTest, AHeavyBlowSkipsStraightToCritical) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    // Below both limits at once, yet only the critical message may appear: the damaged phase is
    // passed over without being announced.
    boss.health = 60;
    ::testing::internal::CaptureStdout();
    boss.update();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Boss entered CRITICAL phase!\n");
    EXPECT_EQ(boss.phase, 3);
    EXPECT_EQ(boss.movement_speed, 2.5);
    EXPECT_EQ(boss.movement_change_interval, 80);
}

TEST_F(BossTest, DamageSparksFlashAndDefeat) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    // Engine particles and hit sparks share this list, so it is emptied to make the counts below
    // those of sparks alone.
    boss.engine_particles.clear();
    for (int hit = 0; hit < 3; ++hit) EXPECT_FALSE(boss.take_damage());
    EXPECT_EQ(boss.health, 297);
    EXPECT_EQ(boss.damage_flash_timer, 0.2);
    ASSERT_EQ(boss.engine_particles.size(), 9u);
    for (const auto& spark : boss.engine_particles) {
        EXPECT_EQ(spark.color, YELLOW);
        EXPECT_EQ(spark.life_span, 30);
        EXPECT_GE(spark.x, boss.x);
        EXPECT_LE(spark.x, boss.x + 450);
        EXPECT_GE(spark.y, boss.y);
        EXPECT_LE(spark.y, boss.y + 360);
    }

    boss.health = 2;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(boss.take_damage(2));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Boss defeated!\n");
    // The blow of 2 adds six sparks to the nine from three single hits, which is three per point
    // of damage.
    EXPECT_EQ(boss.engine_particles.size(), 15u);
}

// A hit tints the picture red (green and blue at 100/255) for 13 frames, the frame of the
// hit included.
TEST_F(BossTest, HitFlashTintsThePictureRedForThirteenFrames) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    ::testing::internal::CaptureStdout();
    boss.use_sprite(sprite_with_columns({100}, 255, Color{200, 200, 200}));
    ::testing::internal::GetCapturedStdout();
    boss.x = 500;
    boss.y = 200;
    // Calls add up on the same boss: 0, 12 and then 13 updates after the hit. Each one puts the
    // boss back, since updates move it, and removes particles and bullets that could cover the
    // sampled pixel.
    const auto pixel_after = [&](int frames) {
        for (int i = 0; i < frames; ++i) boss.update();
        boss.x = 500;
        boss.y = 200;
        boss.engine_particles.clear();
        boss.bullets.clear();
        Surface canvas(REF_WIDTH, REF_HEIGHT);
        boss.draw(canvas);
        return canvas.get_at(600, 300);
    };
    boss.take_damage();
    // 200 * 100 / 255 is 78 after cutting. Canvas pixel (600, 300) is picture pixel (100, 100)
    // with the boss at (500, 200), inside the painted column.
    EXPECT_EQ(pixel_after(0), (Color{200, 78, 78}));
    EXPECT_EQ(pixel_after(12), (Color{200, 78, 78}));
    EXPECT_EQ(pixel_after(1), (Color{200, 200, 200}));
    EXPECT_EQ(boss.original_image->get_at(100, 100), (Color{200, 200, 200}))
        << "the original stays untouched";
}

TEST_F(BossTest, DrawnFormsFlashWhite) {
    struct Case {
        int stage;
        int dx, dy;  // a pixel of the body's main shape, from the centre
        Color body;
    };
    for (const Case& c : std::vector<Case>{{2, 0, 45, Color{150, 0, 100}}, {6, 43, 0, YELLOW}}) {
        for (const bool flashing : {false, true}) {
            Boss boss = make_boss(c.stage, 474, 80);
            // Without a picture draw falls back to the built-in shapes. Stage 2 has a picture, so
            // it must be dropped here.
            boss.boss_image.reset();
            boss.original_image.reset();
            boss.damage_flash_timer = flashing ? 0.2 : 0;
            Surface canvas(REF_WIDTH, REF_HEIGHT);
            boss.draw(canvas);
            const int cx = 474 + 225, cy = 80 + 180;
            EXPECT_EQ(canvas.get_at(cx + c.dx, cy + c.dy), flashing ? WHITE : c.body) << c.stage << flashing;
            if (c.stage == 6) {
                EXPECT_EQ(canvas.get_at(cx, cy), RED) << "the innermost core is drawn last";
            }
        }
    }
}

TEST_F(BossTest, BulletsLiveFiftyPixelsPastTheCanvas) {
    Boss boss = fighting_boss(DEFAULT_MUZZLES);
    // Keeps the boss from firing during these updates, so the list holds only the bullet placed by
    // the test.
    boss.shoot_timer = -1000;
    struct Case {
        double x, y;
        bool kept;
    };
    // Each pair takes the last kept position and the first removed one: -50 and 1074 across, -50
    // and 818 down, all inclusive.
    const std::vector<Case> cases{{-50, 300, true}, {-51, 300, false}, {1074, 300, true}, {1075, 300, false},
                                  {500, -50, true}, {500, -51, false}, {500, 818, true},  {500, 819, false}};
    for (const Case& c : cases) {
        boss.bullets.assign(1, BossBullet(c.x, c.y, 0, RED, false));
        boss.bullets[0].velocity_x = 0;
        boss.update();
        EXPECT_EQ(boss.bullets.size(), c.kept ? 1u : 0u) << c.x << ", " << c.y;
    }
}

// Fire bullets deal 1.2 on average: the fraction is carried, so every fifth deals 2.
TEST_F(BossTest, FireBulletsCarryTheirFractionalDamage) {
    Boss boss = make_boss();
    int total = 0;
    for (int shot = 1; shot <= 50; ++shot) {
        const int damage = boss.fire_bullet_damage();
        // Each shot leaves 0.2 owed, so the fifth pays out an extra point: 1, 1, 1, 1, 2. Fifty
        // shots make ten such rounds of 6, hence 60.
        EXPECT_EQ(damage, shot % 5 == 0 ? 2 : 1) << shot;
        EXPECT_GE(boss.damage_carry.owed(), 0.0);
        EXPECT_LT(boss.damage_carry.owed(), 1.0);
        total += damage;
    }
    EXPECT_EQ(total, 60);
}

}  // namespace
}  // namespace astravex
