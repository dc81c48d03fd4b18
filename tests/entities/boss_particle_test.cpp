/*
 * Draws one boss particle when new, half faded and expired, and reads the pixels back. Unlike a
 * shrinking spark, it must keep its radius while its opacity falls with age.
 */
#include "entities/boss/boss_particle.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

Surface black_canvas() {
    Surface s(40, 40);
    fill(s, Color{0, 0, 0});
    return s;
}

TEST(BossParticleLook, KeepsItsSizeAndFadesThroughTransparency) {
    seed_random(4);
    BossParticle p(20, 20, Color{200, 100, 50}, 0, 0, 40);
    // Replaces the size set at construction, so the pixel positions below hold.
    p.size = 5;

    Surface fresh = black_canvas();
    p.draw(fresh);
    EXPECT_EQ(fresh.get_at(20, 20), (Color{200, 100, 50}));
    EXPECT_EQ(fresh.get_at(16, 20), (Color{200, 100, 50}));  // still radius 5
    EXPECT_EQ(fresh.get_at(24, 20), (Color{200, 100, 50}));
    // Nothing outside its 10 x 10 square, columns and rows 15 to 24.
    for (const auto& [x, y] : {std::pair{14, 20}, {25, 20}, {20, 14}, {20, 25}})
        EXPECT_EQ(fresh.get_at(x, y), (Color{0, 0, 0})) << x << "," << y;

    p.age = 20;  // half faded: alpha 127 over the black canvas, same radius
    Surface faded = black_canvas();
    p.draw(faded);
    const Color centre = faded.get_at(20, 20);
    // 200 * 127 / 255 is 99; the tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(centre.r, 200 * 127 / 255, 1);
    EXPECT_NEAR(centre.g, 100 * 127 / 255, 1);
    EXPECT_NEAR(centre.b, 50 * 127 / 255, 1);
    // Four pixels from the centre the colour is still the same, so the radius has not shrunk.
    EXPECT_EQ(faded.get_at(16, 20), centre);

    p.age = 40;
    Surface dead = black_canvas();
    p.draw(dead);
    EXPECT_EQ(dead.get_at(20, 20), (Color{0, 0, 0}));
}

}  // namespace
}  // namespace astravex
