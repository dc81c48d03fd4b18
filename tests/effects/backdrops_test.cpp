/*
 * Draws the stage backdrops on a full-size canvas and compares single pixels, or the commonest
 * colour of a row, with colours worked out apart from the drawing code. Row formulas feed both a
 * sweep over the stages and the time-stamped probes, which redraw the backdrop before reading one
 * pixel. The generator is seeded before drawing, so a run repeats. The last two tests build a
 * whole Sky and look at its sets, their order of creation and which of them move on a given stage.
 */
#include "effects/backdrops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/constants.hpp"
#include "effects/sky.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

// The sky colour of row y of each backdrop, written out from the table of skies.
Color gradient_sky(int y, double) { return {0, 0, int(50 * (1 - y / 768.0))}; }
Color futuristic_sky(int y, double) {
    // Both parts are cut to whole numbers before they are added for the blue, so blue is exactly
    // red plus green. Row 384 gives 15 and 10, hence {15, 10, 25}.
    const int p = int(30 * (1 - y / 768.0)), c = int(20 * (y / 768.0));
    return {p, c, p + c};
}
Color tron_sky(int y, double) {
    // Green is a whole-number third of the blue already cut to an int: row 0 gives 40 and 13, not
    // 13.3.
    const int b = int(40 * (1 - y / 768.0));
    return {0, b / 3, b};
}
Color nightmare_sky(int y, double t) {
    // The ramp is cut to an int first, then scaled by the wave and cut again; a single cut at the
    // end could come out one level higher. The wave s runs between 0.6 and 1.0. Row 0 at t = 0 has
    // s = 0.8, so {80, 10, 20} becomes {64, 8, 16}.
    const double p = y / 768.0, s = 0.8 + 0.2 * std::sin(3 * t + 0.01 * y);
    return {int(int(80 * (1 - 0.8 * p)) * s), int(int(10 * (1 - p)) * s), int(int(20 * (1 - 0.5 * p)) * s)};
}
Color cosmic_sky(int y, double t) {
    // The same double cut as in the nightmare sky, but this ramp brightens downwards and the wave
    // runs between 0.4 and 1.0. Row 0 at t = 0 has s = 0.7, so {20, 5, 40} becomes {14, 3, 28}.
    const double p = y / 768.0, s = 0.7 + 0.3 * std::sin(2 * t + 0.01 * y);
    return {int(int(20 + 40 * p) * s), int(int(5 + 15 * p) * s), int(int(40 + 60 * p) * s)};
}

// The colour most pixels of a row hold: the sky, whatever a few shapes laid over it.
Color row_mode(const Surface& s, int y) {
    std::map<uint32_t, int> counts;
    for (int x = 0; x < s.width(); ++x) counts[pack(s.get_at(x, y))] += 1;
    // The map is sorted by packed colour and max_element keeps the first maximum, so a tie goes to
    // the lowest packed value. The row must hold at least one pixel, or there is no entry to read.
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return unpack(best->first);
}

struct BackdropCase {
    const char* name;
    int stage;
    std::function<Color(int, double)> sky;
    std::set<int> covered_rows;  // rows whose width is painted over by full-width lines
};

// The tron floor lines (2 wide where lit, so the lit line just below the canvas still
// shows on row 767) and its scan line: rows 0 to 4 at t = 0, 688 to 696 at t = 7.3.
std::set<int> tron_lines() {
    // The scan line's place fits 200 rows a second, wrapping at 768: 7.3 * 200 = 1460, less 768,
    // is 692, the middle of rows 688 to 696. One more row is left out on either side of it, and of
    // each floor line. The rows for both times are merged, so a few uncovered rows are skipped
    // too.
    std::set<int> rows{0, 1, 2, 3, 4, 5, 767};
    for (int y = 687; y <= 697; ++y) rows.insert(y);
    for (const int y : {275, 320, 364, 409, 454, 499, 544, 588, 633, 678, 723})
        for (int d = -1; d <= 1; ++d) rows.insert(y + d);
    return rows;
}

const std::vector<BackdropCase>& backdrop_cases() {
    // Stage 9 expects the gradient, the fallback for a number without a backdrop of its own. Stage
    // 2 is absent because it is plain black and has its own check below.
    static const std::vector<BackdropCase> cases{
        {"gradient", 1, gradient_sky, {}},   {"futuristic", 3, futuristic_sky, {}},
        {"tron", 4, tron_sky, tron_lines()}, {"nightmare", 5, nightmare_sky, {}},
        {"cosmic", 6, cosmic_sky, {}},       {"unknown stage", 9, gradient_sky, {}},
    };
    return cases;
}

class BackdropTest : public ::testing::Test {
protected:
    // Each test gets a new canvas and a new Backdrops, so a sky drawn in one test cannot hide a
    // fault in another. Within one test both are shared on purpose.
    void SetUp() override { seed_random(30); }
    Surface canvas{REF_WIDTH, REF_HEIGHT};
    Backdrops backdrops;
};

// Drawn in turn on one canvas, each backdrop must leave its own sky on every row: the
// cached skies must neither go stale nor borrow another stage's rows.
TEST_F(BackdropTest, EveryRowHoldsItsBackdropsSkyColour) {
    // The second time comes back to each stage after the others have been drawn, which is when a
    // stale or mixed-up cached sky would show.
    for (const double t : {0.0, 7.3}) {
        for (const BackdropCase& c : backdrop_cases()) {
            draw_stage_background(canvas, backdrops, c.stage, t);
            for (int y = 0; y < REF_HEIGHT; ++y) {
                if (c.covered_rows.count(y) != 0) continue;
                ASSERT_EQ(row_mode(canvas, y), c.sky(y, t)) << c.name << " row " << y << " at t " << t;
            }
        }
    }
}

TEST_F(BackdropTest, PlainSkiesSpanTheirRange) {
    draw_gradient_background(canvas, backdrops);
    EXPECT_EQ(canvas.get_at(0, 0), (Color{0, 0, 50}));
    EXPECT_EQ(canvas.get_at(1023, 0), (Color{0, 0, 50}));
    EXPECT_EQ(canvas.get_at(0, 767), BLACK);

    // White first, so that black can only come from the stage 2 drawing and not from the canvas
    // left by the gradient.
    fill(canvas, WHITE);
    draw_stage_background(canvas, backdrops, 2, 3.0);
    for (const auto& [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}})
        EXPECT_EQ(canvas.get_at(x, y), BLACK);
}

struct Probe {
    const char* what;
    double t;
    int x, y;
    Color expected;
};

// The canvas is not cleared between probes, so draw must repaint it in full. A failed probe does
// not stop the rest.
void expect_probes(Surface& canvas, const std::function<void(Surface&, double)>& draw,
                   std::span<const Probe> probes) {
    for (const Probe& p : probes) {
        draw(canvas, p.t);
        EXPECT_EQ(canvas.get_at(p.x, p.y), p.expected) << p.what << " at t " << p.t;
    }
}

TEST_F(BackdropTest, FuturisticGridStreamsAndCores) {
    constexpr Color DASH{0, 60, 100};
    // The probes at t = 0.5 and t = 2.5 want the same pixel lit, as two seconds bring the pattern
    // back onto itself; t = 1.0 falls between and shows sky. That sky is asked for at time 0
    // because futuristic_sky ignores its time.
    const Probe probes[] = {
        {"vertical dash at the scroll's start", 0.0, 1, 2, DASH},
        {"dash scrolled 15 pixels left", 0.5, 45, 10, DASH},
        {"the same dash a full repeat later", 2.5, 45, 10, DASH},
        {"that place between repeats", 1.0, 45, 10, futuristic_sky(10, 0)},
        {"horizontal dash at k = 0.5", 0.0, 3, 60, {0, 40, 60}},
        {"gap between horizontal dashes", 0.0, 10, 60, futuristic_sky(60, 0)},
        {"core's filled heart", 0.0, 150, 200, {50, 100, 255}},
        {"core's ring", 0.0, 169, 200, {0, 100, 150}},
        {"first stream's head", 0.0, 170, 0, futuristic_sky(0, 0)},  // still above the canvas
    };
    expect_probes(
        canvas, [&](Surface& s, double t) { draw_futuristic_background(s, backdrops, t); }, probes);
}

TEST_F(BackdropTest, TronFloorPulsesInThirds) {
    const Color plain0{0, 12, 21}, plain1{0, 25, 42};
    const Color lit_at_0{0, 0, 255}, lit_at_06{0, 172, 255};
    const Probe probes[] = {
        {"line 0 lit in the first third", 0.0, 20, 275, lit_at_0},
        {"line 1 plain in the first third", 0.0, 20, 320, plain1},
        {"line 0 plain in the second third", 0.6, 20, 275, plain0},
        {"line 1 lit in the second third", 0.6, 20, 320, lit_at_06},
        {"line 3 lit with line 0", 0.0, 20, 409, lit_at_0},
        {"scan line's middle", 0.6, 20, 120, {0, 85, 255}},
        {"scan line's edge", 0.6, 20, 124, {0, 51, 155}},
    };
    expect_probes(
        canvas, [&](Surface& s, double t) { draw_tron_background(s, backdrops, t); }, probes);
}

TEST_F(BackdropTest, NightmareShockRingsShowOnlyPastTwenty) {
    // Centre (200, 150), first ring: radius 20 at t = 0.1, 21 at t = 0.105.
    const Probe probes[] = {
        {"ring of radius 20 hidden", 0.1, 200, 150 - 19, nightmare_sky(150 - 19, 0.1)},
        {"ring of radius 21 at its brightest", 0.105, 200, 150 - 20, {137, 0, 91}},
        {"inner edge of its 4-pixel band", 0.105, 200, 150 - 18, {137, 0, 91}},
        {"inside the band", 0.105, 200, 150 - 17, nightmare_sky(150 - 17, 0.105)},
    };
    expect_probes(
        canvas, [](Surface& s, double t) { draw_nightmare_background(s, t); }, probes);
}

// Blends on a single pixel with the same fill_rect, so the expected colour carries the platform's
// own rounding. The cosmic probes therefore test place and strength, not the blend arithmetic.
Color gold_over(Color sky, int alpha) {
    Surface pixel(1, 1);
    fill(pixel, sky);
    fill_rect(pixel, {0, 0, 1, 1}, Color{255, 215, 0, alpha});
    return pixel.get_at(0, 0);
}

TEST_F(BackdropTest, CosmicStreamsAreStrongestAtMidHeight) {
    // At t = 0 the first stream stands at x = 0 with strength 100.
    const Probe probes[] = {
        {"block at mid-height at full strength", 0.0, 1, 385, gold_over(cosmic_sky(385, 0), 100)},
        {"block a quarter up at half strength", 0.0, 1, 193, gold_over(cosmic_sky(193, 0), 50)},
        {"no block on the top row", 0.0, 1, 0, cosmic_sky(0, 0)},
    };
    expect_probes(
        canvas, [](Surface& s, double t) { draw_cosmic_background(s, t); }, probes);
}

TEST(Sky, CreatesEverySetInItsSizeAndOrder) {
    seed_random(31);
    const Star first_credits_star(false);
    // Seeding again with the same number replays the draws that made the lone star, so the sky's
    // first star must match it exactly. Any draw added before the credits' stars breaks this.
    seed_random(31);
    const Sky sky = create_sky();
    EXPECT_EQ(sky.stars.size(), 300u);
    EXPECT_EQ(sky.game_stars.size(), 200u);
    EXPECT_EQ(sky.intro_white_stars.size(), 250u);
    EXPECT_EQ(sky.intro_red_stars.size(), 250u);
    EXPECT_EQ(sky.intro_blue_stars.size(), 250u);
    EXPECT_EQ(sky.spectral_stars.size(), 50u);
    // The credits' stars draw first from the generator, so a replay starts with them.
    EXPECT_DOUBLE_EQ(sky.stars[0].x, first_credits_star.x);
    EXPECT_DOUBLE_EQ(sky.stars[0].pulse_offset, first_credits_star.pulse_offset);
    EXPECT_FALSE(sky.stars[0].side_scrolling);
    EXPECT_TRUE(sky.game_stars[0].side_scrolling);
    EXPECT_EQ(sky.intro_red_stars[0].color, RED);
    EXPECT_EQ(sky.intro_blue_stars[0].color, (Color{100, 150, 255}));

    // Comparing whole lists of types checks the counts and the order together: 8 + 6 + 4 solids
    // for the intro and 7 for play.
    std::vector<std::string> intro, play;
    for (const auto& o : sky.background_3d_objects) intro.push_back(o.obj_type);
    for (const auto& o : sky.gameplay_3d_objects) play.push_back(o.obj_type);
    std::vector<std::string> expected_intro(8, "cube");
    expected_intro.insert(expected_intro.end(), 6, "diamond");
    expected_intro.insert(expected_intro.end(), 4, "tetrahedron");
    EXPECT_EQ(intro, expected_intro);
    EXPECT_EQ(play, (std::vector<std::string>{"cube", "cube", "cube", "diamond", "diamond", "tetrahedron",
                                              "tetrahedron"}));
    // Until they first leave the screen the play solids are as large and far as the intro's.
    for (const auto& o : sky.gameplay_3d_objects) {
        // A solid that comes back from beyond the right edge gets a depth below 768, so the depth
        // bound rules out one made with those later ranges.
        EXPECT_GE(o.size, 20);
        EXPECT_GE(o.z, 768);
    }
}

TEST(Sky, TheBareStageShowsOnlyTheDriftingStarsAndLeavesTheOtherSetsStill) {
    seed_random(32);
    Sky sky = create_sky();
    // One star at a known place, well inside the canvas, gives the painted pixels below a firm
    // upper limit.
    sky.game_stars.resize(1);
    Star& star = sky.game_stars[0];
    star.x = 300;
    star.y = 300;
    const double spectral_depth = sky.spectral_stars[0].z;
    const double solid_x = sky.gameplay_3d_objects[0].x;

    Surface canvas(REF_WIDTH, REF_HEIGHT);
    draw_stage_background(canvas, sky.backdrops, 2, 1.0);
    move_play_sky(sky, 2, 0.5);
    draw_play_sky(canvas, sky, 2, 1.0, 0.5);
    EXPECT_EQ(sky.spectral_stars[0].z, spectral_depth);
    EXPECT_EQ(sky.gameplay_3d_objects[0].x, solid_x);
    EXPECT_NE(canvas.get_at(300, 300), BLACK);
    // The stage 2 backdrop is black, so a coloured pixel can only come from what draw_play_sky
    // laid over it. The limit is the 7 by 7 box around a dot of radius 3.
    int painted = 0;
    for (int y = 0; y < REF_HEIGHT; ++y)
        for (int x = 0; x < REF_WIDTH; ++x) painted += canvas.get_at(x, y) != BLACK ? 1 : 0;
    EXPECT_LE(painted, 49);  // one dot of radius at most 3

    // Moving the same sky on stage 1 shows that the sets stood still because of the stage, not
    // because they cannot move.
    move_play_sky(sky, 1, 0.5);  // the other stages fly and tumble them
    EXPECT_LT(sky.spectral_stars[0].z, spectral_depth);
    EXPECT_LT(sky.gameplay_3d_objects[0].x, solid_x);
}

}  // namespace
}  // namespace astravex
