#include "effects/star.hpp"

#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "effects/demo_star.hpp"
#include "effects/spectral_star.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

Surface black_canvas() {
    Surface s(REF_WIDTH, REF_HEIGHT);
    fill(s, BLACK);
    return s;
}

bool painted_near(const Surface& s, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (s.get_at(x + dx, y + dy) != BLACK) return true;
    return false;
}

struct WrapCase {
    bool side_scrolling;
    double x, y;
    bool wraps;
};

TEST(StarMotion, WrapsOnlyOnceBeyondTheEdgeMargin) {
    const WrapCase cases[] = {
        {true, -3.9, 300, false},   // ends at -4.9: still inside the margin
        {true, -4.1, 300, true},    // ends at -5.1
        {false, 500, 767, false},   // ends exactly on the bottom edge
        {false, 500, 767.5, true},  // ends half a pixel below it
    };
    for (const WrapCase& c : cases) {
        seed_random(5);
        Star star(c.side_scrolling);
        star.speed = 1;
        star.x = c.x;
        star.y = c.y;
        star.update();
        SCOPED_TRACE(testing::Message() << "side " << c.side_scrolling << " from " << c.x << "," << c.y);
        if (c.side_scrolling) {
            EXPECT_DOUBLE_EQ(star.x, c.wraps ? REF_WIDTH + 5 : c.x - 1);
            if (!c.wraps) {
                EXPECT_DOUBLE_EQ(star.y, c.y);
            }
        } else {
            EXPECT_DOUBLE_EQ(star.y, c.wraps ? -5 : c.y + 1);
            if (!c.wraps) {
                EXPECT_DOUBLE_EQ(star.x, c.x);
            }
        }
        // A wrapped star comes back on a random whole-pixel line across the canvas.
        const double across = c.side_scrolling ? star.y : star.x;
        const int limit = c.side_scrolling ? REF_HEIGHT : REF_WIDTH;
        EXPECT_EQ(across, static_cast<int>(across));
        EXPECT_GE(across, 0);
        EXPECT_LE(across, limit);
    }
}

TEST(StarLook, TintsByBaseColourAtTheBeatsLowPoint) {
    const std::pair<const char*, Color> tints[] = {
        {"white", {165, 165, 165}}, {"red", {165, 49, 49}},   {"blue", {49, 49, 165}},
        {"yellow", {165, 165, 49}}, {"cyan", {49, 165, 165}}, {"magenta", {165, 49, 165}},
    };
    for (const auto& [name, expected] : tints) {
        seed_random(6);
        Star star;
        star.x = 100;
        star.y = 100;
        star.color_intensity = 255;
        star.pulse_offset = 0;
        star.base_color = name;
        Surface canvas = black_canvas();
        star.draw(canvas, 0);
        EXPECT_EQ(canvas.get_at(100, 100), expected) << name;
    }
}

TEST(StarLook, BrightensAndSwellsWithTheBeat) {
    seed_random(7);
    Star star;
    star.x = 100.7;  // drawn at the whole pixel toward zero
    star.y = 200;
    star.size = 3;
    star.color_intensity = 210;
    star.pulse_offset = 0;
    star.base_color = "white";

    Surface low = black_canvas();
    star.draw(low, 0);
    EXPECT_EQ(low.get_at(100, 200), (Color{136, 136, 136}));
    EXPECT_NE(low.get_at(103, 200), BLACK);  // radius 3
    EXPECT_EQ(low.get_at(104, 200), BLACK);

    Surface peak = black_canvas();
    star.draw(peak, 0.25);  // full brightness, size back at its base
    EXPECT_EQ(peak.get_at(100, 200), (Color{210, 210, 210}));
    EXPECT_NE(peak.get_at(103, 200), BLACK);

    Surface shrunk = black_canvas();
    star.draw(shrunk, 0.375);  // the size's low point: radius int(3 * 0.7) = 2
    EXPECT_NE(shrunk.get_at(102, 200), BLACK);
    EXPECT_EQ(shrunk.get_at(103, 200), BLACK);
}

DemoStar demo_star_at(double x, double y, double z) {
    DemoStar star(YELLOW);
    star.x = x;
    star.y = y;
    star.z = star.pz = z;
    return star;
}

TEST(DemoStar, ProjectsFromTheCanvasCentreAndWidensWhenNear) {
    seed_random(8);
    DemoStar far = demo_star_at(100, 50, 300);
    Surface canvas = black_canvas();
    far.draw(canvas);
    EXPECT_EQ(canvas.get_at(682, 448), YELLOW);
    EXPECT_EQ(canvas.get_at(683, 448), YELLOW);  // width 1 at depth 300
    EXPECT_EQ(canvas.get_at(684, 448), BLACK);

    DemoStar near = demo_star_at(10, 10, 100);  // (563, 422), width 2
    Surface near_canvas = black_canvas();
    near.draw(near_canvas);
    EXPECT_EQ(near_canvas.get_at(565, 422), YELLOW);
    EXPECT_EQ(near_canvas.get_at(566, 422), BLACK);
}

TEST(DemoStar, StreaksFromTheDepthOfTheStepBefore) {
    seed_random(9);
    DemoStar star = demo_star_at(100, 50, 300);
    star.update(9000, 1.0 / 60);  // depth 300 -> 150: from (682, 448) to (853, 512)
    EXPECT_DOUBLE_EQ(star.z, 150);
    EXPECT_DOUBLE_EQ(star.pz, 300);
    Surface canvas = black_canvas();
    star.draw(canvas);
    EXPECT_EQ(canvas.get_at(853, 512), YELLOW);
    EXPECT_TRUE(painted_near(canvas, 767, 480));

    star.update(3000, 1.0 / 60);  // the next streak starts where this one ended
    EXPECT_DOUBLE_EQ(star.z, 100);
    EXPECT_DOUBLE_EQ(star.pz, 150);
}

TEST(TunnelStars, PassingTheViewerStartsAgainAtTheFarEnd) {
    seed_random(10);
    DemoStar demo = demo_star_at(100, 50, 1.5);
    demo.update(60, 1.0 / 60);
    EXPECT_DOUBLE_EQ(demo.z, 512);
    EXPECT_DOUBLE_EQ(demo.pz, 512);

    SpectralStar spectral;
    spectral.z = spectral.pz = 1.5;
    spectral.update(60, 1.0 / 60);
    EXPECT_DOUBLE_EQ(spectral.z, 1024);
    EXPECT_DOUBLE_EQ(spectral.pz, 1024);

    spectral.update(60, 1.0 / 60);  // an ordinary step streaks from where the star was
    EXPECT_DOUBLE_EQ(spectral.z, 1023);
    EXPECT_DOUBLE_EQ(spectral.pz, 1024);
}

SpectralStar centred_spectral(double z) {
    SpectralStar star;
    star.x = star.y = 0;
    star.z = star.pz = z;
    star.hue_offset = 0;
    return star;
}

TEST(SpectralStar, ColourFollowsTheHueOfTimeAndBeat) {
    seed_random(11);
    SpectralStar star = centred_spectral(900);
    Surface canvas = black_canvas();
    star.draw(canvas, 0, 0);  // hue 0
    EXPECT_EQ(canvas.get_at(512, 384), (Color{101, 188, 13}));

    Surface shifted = black_canvas();
    star.draw(shifted, 0.5, 0.25);  // the beat moves the hue as half a second would
    EXPECT_EQ(shifted.get_at(512, 384), (Color{226, 128, 13}));
}

struct GlowCase {
    double z;
    double beat;
    bool glows;
};

TEST(SpectralStar, GlowsOnlyWhenNearOnAStrongBeat) {
    const GlowCase cases[] = {
        {900, 1.0, false},  // size 1
        {100, 0.3, false},  // size 4, beat not above 0.3
        {100, 0.5, true},
    };
    for (const GlowCase& c : cases) {
        seed_random(12);
        SpectralStar star = centred_spectral(c.z);
        Surface canvas = black_canvas();
        star.draw(canvas, 0.5, c.beat);
        SCOPED_TRACE(testing::Message() << "depth " << c.z << " beat " << c.beat);
        // Six pixels out: beyond the star's own dot, inside a glow of radius eight.
        EXPECT_EQ(canvas.get_at(518, 384) != BLACK, c.glows);
        EXPECT_EQ(canvas.get_at(521, 384), BLACK);
    }
    // The glow adds onto the dot beneath it, clipped at full strength.
    seed_random(12);
    SpectralStar star = centred_spectral(100);
    Surface canvas = black_canvas();
    star.draw(canvas, 0.5, 0.25);  // hue 1, no glow
    const Color dot = canvas.get_at(512, 384);
    Surface glowing = black_canvas();
    star.draw(glowing, 0, 0.5);  // the same hue 1, glowing
    EXPECT_EQ(glowing.get_at(518, 384), dot);
    EXPECT_EQ(glowing.get_at(512, 384), (Color{255, 255, dot.b * 2}));
    // The glow's image is four sizes wide, so the disc's last column and row are cut.
    EXPECT_NE(glowing.get_at(512 - 8, 384), BLACK);
    EXPECT_EQ(glowing.get_at(512 + 8, 384), BLACK);
}

}  // namespace
}  // namespace astravex
