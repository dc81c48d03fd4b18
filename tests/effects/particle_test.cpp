/*
 * Steps single particles by hand and reads pixels back to check their motion, lifetime and fading.
 * The constructor picks a random size, so each test seeds the generator first, and the look test
 * overwrites the size.
 */
#include "effects/particle.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

constexpr Color ORANGE_SPARK{255, 165, 0};

Surface black_canvas(int w = 40, int h = 40) {
    Surface s(w, h);
    fill(s, Color{0, 0, 0});
    return s;
}

TEST(ParticleMotion, MovesThenFallsAndDiesAtItsLifeSpan) {
    seed_random(1);
    Particle p(10, 20, ORANGE_SPARK, 2, -1, 3);
    EXPECT_GE(p.size, 2);
    EXPECT_LE(p.size, 5);

    p.update();  // gravity bends the velocity only after the move
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 19);
    // Gravity adds 0.1 per update: -1 becomes -0.9, so the second move goes from 19 to 18.1.
    EXPECT_DOUBLE_EQ(p.velocity_y, -0.9);
    EXPECT_FALSE(p.is_dead());
    p.update();
    EXPECT_DOUBLE_EQ(p.y, 18.1);
    EXPECT_FALSE(p.is_dead());
    p.update();
    EXPECT_EQ(p.age, 3);
    EXPECT_TRUE(p.is_dead());
}

TEST(ParticleMotion, DelayedParticleIsAliveAndInvisible) {
    seed_random(2);
    Particle p(20, 20, ORANGE_SPARK, 0, 0, 40);
    // A negative age is a waiting time: the particle counts as alive, yet draw must leave the
    // canvas black.
    p.age = -10;
    EXPECT_FALSE(p.is_dead());
    Surface canvas = black_canvas();
    p.draw(canvas);
    EXPECT_EQ(canvas.get_at(20, 20), (Color{0, 0, 0}));
}

TEST(ParticleLook, DarkensAndShrinksWithAge) {
    seed_random(3);
    Particle p(20, 20, ORANGE_SPARK, 0, 0, 40);
    p.size = 4;

    p.age = 20;  // half its life: half the colour, half the radius
    Surface half = black_canvas();
    p.draw(half);
    EXPECT_EQ(half.get_at(20, 20), (Color{127, 82, 0}));
    EXPECT_EQ(half.get_at(20, 20 - 4), (Color{0, 0, 0}));

    p.age = 39;  // the last visible frame: a near-black dot of one pixel radius
    Surface last = black_canvas();
    p.draw(last);
    // One fortieth of life remains: 255 / 40 cuts to 6 and 165 / 40 to 4.
    EXPECT_EQ(last.get_at(20, 20), (Color{6, 4, 0}));
    EXPECT_EQ(last.get_at(20, 20 - 2), (Color{0, 0, 0}));

    p.age = 40;
    Surface dead = black_canvas();
    p.draw(dead);
    EXPECT_EQ(dead.get_at(20, 20), (Color{0, 0, 0}));
}

}  // namespace
}  // namespace astravex
