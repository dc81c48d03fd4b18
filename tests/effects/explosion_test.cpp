/*
 * Builds explosion bursts from fixed seeds and checks the particles they hold: how many of each
 * kind, their ranges, colours and directions, and that a seed repeats its burst. Then it steps an
 * effect until it dies, and single particles to pin the order of motion. The last tests draw one
 * particle on a small grey canvas, with size and age set by hand so that the radius is known, and
 * read single pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "effects/explosion_effect.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

using ColorKey = std::tuple<int, int, int>;
// A tuple brings the ordering that std::set needs. Alpha is left out, so palettes are compared by
// red, green and blue alone.
ColorKey key(Color c) { return {c.r, c.g, c.b}; }

int count_kind(const ExplosionEffect& effect, BurstParticle kind) {
    return static_cast<int>(
        std::count_if(effect.particles.begin(), effect.particles.end(),
                      [&](const AdvancedParticle& p) { return p.particle_type == kind; }));
}

TEST(ExplosionEffect, BurstSizesTruncateTheScaledCounts) {
    struct Case {
        double scale;
        int blasts, sparks;
    };
    // The base counts are 30 and 15, and the halves show the cut: 15 * 1.5 = 22.5 gives 22 and 15
    // * 2.5 = 37.5 gives 37, where rounding would give 23 and 38.
    for (const Case c : {Case{1.0, 30, 15}, Case{1.5, 45, 22}, Case{2.5, 75, 37}, Case{3.0, 90, 45}}) {
        SCOPED_TRACE(c.scale);
        seed_random(7);
        const ExplosionEffect effect(100, 50, ExplosionKind::Enemy, c.scale);
        EXPECT_EQ(count_kind(effect, BurstParticle::Explosion), c.blasts);
        EXPECT_EQ(count_kind(effect, BurstParticle::Spark), c.sparks);
        // The total leaves no room for a particle of a third kind.
        EXPECT_EQ(effect.particles.size(), static_cast<size_t>(c.blasts + c.sparks));
    }
}

TEST(ExplosionEffect, ParticlesStartAtTheCentreWithTheirKindsRanges) {
    seed_random(8);
    const double scale = 2.0;
    const ExplosionEffect effect(300, 200, ExplosionKind::Player, scale);
    for (const AdvancedParticle& p : effect.particles) {
        EXPECT_DOUBLE_EQ(p.x, 300);
        EXPECT_DOUBLE_EQ(p.y, 200);
        EXPECT_EQ(p.age, 0);
        EXPECT_GE(p.size, 2.0);
        EXPECT_LT(p.size, 6.0);
        // The scale multiplies the launch speed, so it is divided out before the ranges are
        // checked: at scale 2 a spark really flies at 10 to 24. The lower bounds allow 1e-9
        // because rounding in the two velocity parts can bring hypot out just under the true
        // speed.
        const double speed = std::hypot(p.velocity_x, p.velocity_y) / scale;
        if (p.particle_type == BurstParticle::Spark) {
            EXPECT_EQ(p.color, (Color{255, 255, 200}));
            EXPECT_GE(speed, 5.0 - 1e-9);
            EXPECT_LT(speed, 12.0);
            EXPECT_GE(p.life_span, 20);
            EXPECT_LE(p.life_span, 40);
            EXPECT_DOUBLE_EQ(p.gravity, 0.05);
        } else {
            EXPECT_GE(speed, 2.0 - 1e-9);
            EXPECT_LT(speed, 8.0);
            EXPECT_GE(p.life_span, 40);
            EXPECT_LE(p.life_span, 80);
            EXPECT_DOUBLE_EQ(p.gravity, 0.02);
        }
    }
}

TEST(ExplosionEffect, EachKindBurnsInItsOwnPalette) {
    const std::vector<std::pair<ExplosionKind, std::set<ColorKey>>> palettes{
        {ExplosionKind::Enemy, {{255, 100, 0}, {255, 200, 0}, {255, 255, 100}, {255, 0, 0}}},
        {ExplosionKind::Player, {{0, 150, 255}, {100, 200, 255}, {255, 255, 255}, {200, 200, 255}}},
        {ExplosionKind::Boss, {{255, 0, 100}, {255, 100, 200}, {255, 255, 255}, {255, 200, 0}}},
    };
    seed_random(9);
    for (const auto& [kind, palette] : palettes) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ExplosionEffect effect(0, 0, kind, 3.0);
        std::set<ColorKey> seen;
        // Sparks are skipped because they have one fixed colour of their own, which is in none of
        // the palettes.
        for (const AdvancedParticle& p : effect.particles)
            if (p.particle_type == BurstParticle::Explosion) seen.insert(key(p.color));
        EXPECT_EQ(seen, palette);  // 90 draws from four colours show all four
    }
}

// The quarter of the circle a particle flies into, 0 to 3.
int quadrant(const AdvancedParticle& p) {
    const double turn = std::atan2(p.velocity_y, p.velocity_x) / (2 * std::numbers::pi);
    // atan2 gives half a turn either way, so negative turns are shifted up by one: velocity (0,
    // -1) is -0.25, then 0.75, then quadrant 3. A tiny negative turn can round to exactly 1 after
    // the shift and give 4; the remainder brings it back to 0.
    return static_cast<int>(std::floor((turn < 0 ? turn + 1 : turn) * 4)) % 4;
}

TEST(ExplosionEffect, EachKindOfParticleFliesOutAllRoundTheCentre) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        seed_random(seed);
        const ExplosionEffect effect(0, 0, ExplosionKind::Boss, 3.0);
        // The kinds are checked apart, since 90 blasts spread all round would hide 45 sparks
        // thrown to one side.
        for (const BurstParticle kind : {BurstParticle::Explosion, BurstParticle::Spark}) {
            std::set<int> quadrants;
            for (const AdvancedParticle& p : effect.particles)
                if (p.particle_type == kind) quadrants.insert(quadrant(p));
            EXPECT_EQ(quadrants.size(), 4u) << "a burst that leaves a side of the circle empty";
        }
    }
}

// A replay of a recorded run draws the same bursts again.
TEST(ExplosionEffect, TheSameSeedGivesTheSameBurst) {
    const auto burst = [](unsigned seed) {
        seed_random(seed);
        return ExplosionEffect(40, 60, ExplosionKind::Player, 1.5).particles;
    };
    // Exact comparison of doubles is meant here: the same seed must repeat the same bits, as a
    // tiny difference would grow over a replay.
    const auto same = [](const AdvancedParticle& a, const AdvancedParticle& b) {
        return a.velocity_x == b.velocity_x && a.velocity_y == b.velocity_y && a.color == b.color &&
               a.life_span == b.life_span && a.size == b.size && a.particle_type == b.particle_type;
    };
    const auto first = burst(21);
    const auto again = burst(21);
    const auto other = burst(22);
    // This std::equal reads as many items from the second burst as the first one holds, so the
    // sizes must match before it runs.
    ASSERT_EQ(first.size(), again.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin(), same));
    ASSERT_EQ(first.size(), other.size());
    EXPECT_FALSE(std::equal(first.begin(), first.end(), other.begin(), same)) << "the seed changes nothing";
}

TEST(ExplosionEffect, DiesOnTheFrameItsLastParticleDies) {
    seed_random(10);
    ExplosionEffect effect(500, 300, ExplosionKind::Boss, 2.5);
    int longest = 0;
    // Read before the first update, because dead particles leave the list as the effect runs.
    for (const AdvancedParticle& p : effect.particles) longest = std::max(longest, p.life_span);
    int frames = 0;
    while (!effect.is_dead()) {
        effect.update();
        ++frames;
        // No dead particle may be left after an update, so removal has to happen in the same frame
        // as the death. With one frame of age per update, the effect then lasts as long as its
        // longest-lived particle.
        for (const AdvancedParticle& p : effect.particles) ASSERT_FALSE(p.is_dead());
    }
    EXPECT_EQ(frames, longest);
}

TEST(AdvancedParticle, MovesThenFallsThenDrags) {
    seed_random(11);
    AdvancedParticle spark(10, 10, 2, 0);
    // The position moves by the old velocity, so y stays at 10; gravity then adds 0.05 and drag
    // takes 2 % of the sum. With drag before gravity, velocity_y would be 0.05 instead of 0.049.
    spark.update();
    EXPECT_DOUBLE_EQ(spark.x, 12);
    EXPECT_DOUBLE_EQ(spark.y, 10);
    EXPECT_DOUBLE_EQ(spark.velocity_x, 2 * 0.98);
    EXPECT_DOUBLE_EQ(spark.velocity_y, 0.05 * 0.98);

    // The blast has a life of 2 frames: alive after the first update, dead after the second.
    AdvancedParticle blast(0, 0, 0, 1, BurstParticle::Explosion, 2, Color{255, 0, 0});
    blast.update();
    EXPECT_DOUBLE_EQ(blast.velocity_y, 1.02 * 0.98);
    EXPECT_FALSE(blast.is_dead());
    blast.update();
    EXPECT_TRUE(blast.is_dead());
}

Surface grey_canvas() {
    Surface s(40, 40);
    fill(s, Color{100, 100, 100});
    return s;
}

TEST(AdvancedParticleLook, SparkGlowIsAddedAndClipped) {
    seed_random(12);
    AdvancedParticle spark(20, 20, 0, 0, BurstParticle::Spark, 60, Color{60, 30, 10});
    spark.size = 3;  // radius 3, glow radius 6
    Surface canvas = grey_canvas();
    canvas.set_at(20 + 5, 20 - 1, Color{250, 0, 0});
    spark.draw(canvas);
    // The body replaces the grey and the glow is added to it: 60 + 60 = 120. Five pixels out only
    // the glow is left, 100 + 60 = 160.
    EXPECT_EQ(canvas.get_at(20, 20), (Color{120, 60, 20}));          // the spark with its glow on top
    EXPECT_EQ(canvas.get_at(20 - 5, 20), (Color{160, 130, 110}));    // glow alone over the grey
    EXPECT_EQ(canvas.get_at(20 + 5, 20 - 1), (Color{255, 30, 10}));  // clipped at 255
    EXPECT_EQ(canvas.get_at(20 - 8, 20), (Color{100, 100, 100}));
}

TEST(AdvancedParticleLook, SparkOfRadiusOneHasNoGlow) {
    seed_random(13);
    AdvancedParticle spark(20, 20, 0, 0, BurstParticle::Spark, 60, Color{200, 200, 200});
    spark.size = 2.5;
    spark.age = 30;  // radius int(2.5 * 0.75) = 1
    Surface canvas = grey_canvas();
    spark.draw(canvas);
    // A glow is added to what lies under it, so it would lift these two pixels above the canvas's
    // grey.
    EXPECT_EQ(canvas.get_at(20, 20), (Color{100, 100, 100}));
    EXPECT_EQ(canvas.get_at(20 + 2, 20), (Color{100, 100, 100}));
}

TEST(AdvancedParticleLook, ExplosionCoreOnlyAboveRadiusTwo) {
    seed_random(14);
    AdvancedParticle blast(20, 20, 0, 0, BurstParticle::Explosion, 60, Color{255, 200, 0});
    blast.size = 5;
    Surface big = grey_canvas();
    blast.draw(big);
    // The core fits the blast's colour with 100 added to each channel and held at 255: 200 becomes
    // 255 and 0 becomes 100.
    EXPECT_EQ(big.get_at(20, 20), (Color{255, 255, 100}));  // core of radius 2
    EXPECT_EQ(big.get_at(20 + 4, 20), (Color{255, 200, 0}));

    blast.size = 2.9;  // radius 2: no core
    Surface small = grey_canvas();
    blast.draw(small);
    EXPECT_EQ(small.get_at(20, 20), (Color{255, 200, 0}));

    // Age has reached the life span of 60, and a dead particle must leave the canvas untouched.
    blast.age = 60;
    Surface dead = grey_canvas();
    blast.draw(dead);
    EXPECT_EQ(dead.get_at(20, 20), (Color{100, 100, 100}));
}

}  // namespace
}  // namespace astravex
