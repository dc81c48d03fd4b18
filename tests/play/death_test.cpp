/*
 * Checks the particle bursts of a stage: the sparks that create_explosion adds and the larger
 * blast that die() sets off at the ship's centre. One blast test reads the list right after die()
 * and tells the groups apart by index; the other steps update_death_explosion by hand to see a
 * delayed wave start. Age links the two: it counts up from a negative value while a particle waits
 * in place, and movement begins once it passes 0.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "platform/clock.hpp"
#include "support/play/stage_fixtures.hpp"

namespace astravex::testing {
namespace {

bool one_of(Color c, std::span<const Color> colors) {
    return std::find(colors.begin(), colors.end(), c) != colors.end();
}

using DeathTest = BattleTest;

TEST_F(DeathTest, SparkBurstsHoldTheirCountAndRanges) {
    parts().stage.create_explosion(100, 200, YELLOW, 8);
    EXPECT_EQ(parts().stage.field().particles.size(), 8u);
    // With no count given the burst has 20 particles, added behind the first 8: 28 in all, with
    // index 8 the first red one.
    parts().stage.create_explosion(100, 200, RED);
    ASSERT_EQ(parts().stage.field().particles.size(), 28u);
    for (const Particle& p : parts().stage.field().particles) {
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, 200);
        EXPECT_GE(p.velocity_x, -5);
        EXPECT_LT(p.velocity_x, 5);
        EXPECT_GE(p.velocity_y, -5);
        EXPECT_LT(p.velocity_y, 5);
        EXPECT_GE(p.life_span, 20);
        EXPECT_LE(p.life_span, 40);
    }
    EXPECT_EQ(parts().stage.field().particles[8].color, RED);
}

// The blast is 700 particles from the ship's centre: 400 at once, six waves of 40 held
// back 15 frames apart, and 60 fragments at once, each group in its own colours and sizes.
TEST_F(DeathTest, TheDeathBlastHasItsThreeGroupsAndSixWaves) {
    parts().context.ship().x = 300;
    parts().context.ship().y = 400;
    const auto [cx, cy] = parts().context.ship().center();
    // This leftover must be gone after die(): if it stayed, the list would hold 701 and the index
    // ranges below would be off by one.
    parts().stage.field().death_explosion_particles.emplace_back(0, 0, RED, 0, 0,
                                                                 10);  // of an earlier death
    die();
    const auto& ps = parts().stage.field().death_explosion_particles;
    ASSERT_EQ(ps.size(), 700u);

    constexpr std::array<Color, 6> blast{WHITE, YELLOW, ORANGE, RED, CYAN, MAGENTA};
    constexpr std::array<Color, 4> waves{RED, ORANGE, YELLOW, WHITE};
    constexpr std::array<Color, 4> fragments{CYAN, WHITE, GRAY, ORANGE};
    struct Group {
        size_t first, count;
        std::span<const Color> colors;
        double min_speed, max_speed;
        int min_life, max_life, min_size, max_size;
    };
    // Ranges are by position in the list, so they rely on the blast adding its groups in this
    // order: 0-399, 400-639, 640-699.
    const Group groups[] = {{0, 400, blast, 2, 20, 60, 240, 3, 12},
                            {400, 240, waves, 1, 15, 40, 180, 2, 10},
                            {640, 60, fragments, 3, 12, 80, 200, 4, 15}};
    for (const Group& g : groups) {
        for (size_t i = g.first; i < g.first + g.count; ++i) {
            const Particle& p = ps[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(p.x, cx);
            EXPECT_EQ(p.y, cy);
            EXPECT_TRUE(one_of(p.color, g.colors));
            const double speed = std::hypot(p.velocity_x, p.velocity_y);
            // The speed is worked out again from its two components, so rounding may put it a hair
            // outside the range.
            EXPECT_GE(speed, g.min_speed - 1e-9);
            EXPECT_LT(speed, g.max_speed + 1e-9);
            EXPECT_GE(p.life_span, g.min_life);
            EXPECT_LE(p.life_span, g.max_life);
            EXPECT_GE(p.size, g.min_size);
            EXPECT_LE(p.size, g.max_size);
            // Integer division gives the wave: particle 479 is 79 / 40 = 1 and starts at age -15,
            // while particle 639 is 239 / 40 = 5 and starts at -75.
            const int wave = g.first == 400 ? static_cast<int>(i - 400) / 40 : 0;
            EXPECT_EQ(p.age, -15 * wave);
        }
    }
    EXPECT_EQ(parts().context.camera_fx.shake_intensity, 50);
    EXPECT_EQ(parts().context.camera_fx.shake_duration, 2.0);
}

TEST_F(DeathTest, TheLastWaveWaitsInPlaceForSeventyFiveFrames) {
    const auto [cx, cy] = parts().context.ship().center();
    die();
    // The last wave goes from age -75 to 0, while the wave before it, from -60, is already at 15.
    // Age 0 therefore picks out the last wave alone.
    for (int i = 0; i < 75; ++i) parts().stage.update_death_explosion();
    // Every other particle has been flying for 15 frames or more by now.
    int starting = 0;
    for (const Particle& p : parts().stage.field().death_explosion_particles) {
        if (p.age != 0) continue;
        ++starting;
        EXPECT_EQ(p.x, cx);
        EXPECT_EQ(p.y, cy);
    }
    EXPECT_EQ(starting, 40);

    parts().stage.update_death_explosion();
    int moved = 0;
    for (const Particle& p : parts().stage.field().death_explosion_particles)
        if (p.age == 1 && (p.x != cx || p.y != cy)) ++moved;
    EXPECT_EQ(moved, 40);
}

}  // namespace
}  // namespace astravex::testing
