/*
 * Checks how a power-up moves and pulses over repeated updates, and how it is painted by kind. The
 * drawing test samples single pixels at growing distances from the centre, going from disc to rim
 * to glow to bare backdrop, so its offsets depend on the starting radius of 15 and no update may
 * run before draw.
 */
#include "entities/power_up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants.hpp"
#include "entity_fixture.hpp"
#include "platform/draw.hpp"

namespace astravex {
namespace {

using PowerUpTest = EntityTest;

TEST_F(PowerUpTest, DriftsLeftAndBreathes) {
    PowerUp p(100, 50, PowerUpKind::Health);
    EXPECT_EQ(p.radius(), 15);
    for (int i = 0; i < 3; ++i) p.update();
    EXPECT_EQ(p.x, 94);
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(p.radius(), 17);
    int smallest = 99, largest = 0;
    // The starting values lie outside the possible range, so the first reading replaces both. The
    // radius is cut to a whole number, which makes the low point 15 x 0.8 = 12.
    for (int i = 0; i < 100; ++i) {
        p.update();
        smallest = std::min(smallest, p.radius());
        largest = std::max(largest, p.radius());
    }
    EXPECT_EQ(smallest, 12);
    EXPECT_EQ(largest, 17) << "int(15 x 1.2) is 17 short of the exact peak";
}

// Count of pixels of `c` inside the square of half-side `half` around (cx, cy).
int count_near(const Surface& s, int cx, int cy, int half, Color c) {
    // Both ends are included, so half = 6 looks at 13 x 13 pixels. Callers must keep the square
    // inside the surface.
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) n += s.get_at(x, y) == c;
    return n;
}

TEST_F(PowerUpTest, DiscRimLetterAndGlowByKind) {
    struct Case {
        PowerUpKind kind;
        Color disc, letter;
    };
    const std::vector<Case> cases{
        {PowerUpKind::Health, GREEN, WHITE},
        {PowerUpKind::Invulnerability, YELLOW, BLACK},
        {PowerUpKind::SpreadShot, MAGENTA, WHITE},
        {PowerUpKind::ShipChange, CYAN, WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Surface s(80, 80);
        fill(s, {0, 0, 60});
        PowerUp p(25, 25, c.kind);  // centre (40, 40), radius 15
        p.draw(s);
        EXPECT_EQ(s.get_at(40 - 12, 40), c.disc);
        EXPECT_EQ(s.get_at(40 - 14, 40), WHITE) << "rim";
        // The corners of this square are about 8.5 from the centre, well inside the rim at 14, so
        // a white rim cannot be counted as part of a white letter.
        EXPECT_GT(count_near(s, 40, 40, 6, c.letter), 5) << "letter";
        // Glow: the disc colour at alpha 80 over the backdrop, 3 pixels out.
        const Color glow = s.get_at(40 - 18, 40);
        EXPECT_NE(glow, (Color{0, 0, 60}));
        EXPECT_LT(glow.r + glow.g + glow.b, c.disc.r + c.disc.g + c.disc.b);
        EXPECT_EQ(s.get_at(40 - 24, 40), (Color{0, 0, 60})) << "nothing beyond the last ring";
    }
}

}  // namespace
}  // namespace astravex
