/*
 * Paints four spiky forms from lines, rings, polygons and dots, using only the arguments of the
 * call. Here the health colour reaches the main parts, while three of the forms keep a core of
 * fixed colour. Degrees set where parts stand, and sines of the scaled rotation make them stretch,
 * bob or breathe. Painting order decides what stays visible where parts overlap.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "entities/enemy_look_kit.hpp"
#include "entities/enemy_looks.hpp"

namespace astravex {

using namespace enemy_look;

namespace {

constexpr int FIGHTER_SPIKES = 8;
constexpr Color FIGHTER_CORE{180, 180, 220};

constexpr int BOMBER_RINGS = 4;
// A multiple of BOMBER_GAP_EVERY, so the gaps repeat evenly across the point where the ring
// closes.
constexpr int BOMBER_CHORDS = 12;
constexpr int BOMBER_GAP_EVERY = 3;  // chords whose (i + ring) is a multiple are left out
constexpr Color BOMBER_CORE{255, 100, 100};

// Must stay even, as the corners alternate between two radii, and must match the 60 degree step.
constexpr int ELITE_POINTS = 6;
constexpr int ELITE_WING_RINGS = 3;
constexpr double ELITE_WING_STEP = 10;
constexpr double ELITE_WING_SWAY = 15;

constexpr Color ULTIMATE_CORE{50, 0, 0};
constexpr int ULTIMATE_ARMS = 12;
constexpr int ULTIMATE_ARM_DOTS = 5;
constexpr double ULTIMATE_WOBBLE = 10;
constexpr int ULTIMATE_RINGS = 3;

}  // namespace

void draw_nightmare_fighter(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    ring(screen, cx, cy, size / 2, c, 3);
    for (int i = 0; i < FIGHTER_SPIKES; ++i) {
        // Ranges from 0.5 to 1.1 of the size: a spike at its shortest just reaches the ring, and i
        // staggers the spikes.
        const double length = size * (0.8 + 0.3 * std::sin(0.1 * rotation + i));
        spoke(screen, cx, cy, (1.5 * rotation + 45 * i) * DEG, 0, length, c, 3);
    }
    // Swells between 0.2 and 0.3 of the size (18 to 27 pixels at size 90). Painted last, it covers
    // the point where the spikes meet.
    const int core = pixel(0.2 * size * (1 + 0.5 * std::abs(std::sin(0.15 * rotation))));
    dot(screen, {cx, cy}, core, FIGHTER_CORE);
}

void draw_nightmare_bomber(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    // Each ring turns faster than the one inside it.
    for (int k = 0; k < BOMBER_RINGS; ++k)
        dashed_ring(screen, cx, cy, size * (0.3 + 0.2 * k), BOMBER_CHORDS, 0.02 * rotation * (k + 1), c, 2,
                    [k](int i) { return (i + k) % BOMBER_GAP_EVERY != 0; });
    // A quarter of the size stays inside the innermost ring at 0.3. Ring k = 0 leaves out chords
    // 0, 3, 6 and 9, ring 1 leaves out 2, 5, 8 and 11, so the gaps don't line up.
    dot(screen, {cx, cy}, size / 4, BOMBER_CORE);
}

void draw_nightmare_elite(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    std::array<Vec2, ELITE_POINTS> star{};
    for (int i = 0; i < ELITE_POINTS; ++i)
        star[static_cast<size_t>(i)] =
            polar(cx, cy, (60 * i + rotation) * DEG, (i % 2 == 0 ? 0.6 : 0.4) * size);
    fill_polygon(screen, star, c);
    polygon(screen, star, WHITE, 2);
    // Mirrors the wings left and right. The sway depends on i but not on the side, so both wings
    // bob together by up to 15 pixels, with rings that shrink outwards.
    for (const int side : {-1, 1})
        for (int i = 0; i < ELITE_WING_RINGS; ++i)
            ring(screen, cx + side * (0.8 * size + ELITE_WING_STEP * i),
                 cy + ELITE_WING_SWAY * std::sin(0.05 * rotation + i), pixel(size * (0.3 - 0.05 * i)), c, 2);
}

void draw_nightmare_ultimate(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    dot(screen, {cx, cy}, size / 2, ULTIMATE_CORE);
    // Outer dots turn faster than inner ones, so the arms curl.
    for (int i = 0; i < ULTIMATE_ARMS; ++i) {
        for (int s = 0; s < ULTIMATE_ARM_DOTS; ++s) {
            // At rotation 100 the innermost dot of arm 0 stands at 100 degrees and the outermost
            // at 140, so the curl tightens as rotation grows.
            const double angle = (30 * i + rotation * (1 + 0.1 * s)) * DEG;
            const double wobble = ULTIMATE_WOBBLE * std::sin(0.08 * rotation + i + s);
            // The same wobble goes to x and y, which shifts the dot along a diagonal. The dots
            // start at 0.3 of the size, so the first two of each arm lie over the dark core.
            const Vec2 at = polar(cx, cy, angle, 0.3 * size + 0.15 * size * s);
            // Radii fall 10, 8, 6, 4, 2. The cap on red is needed because a base red of 255 would
            // otherwise reach 335 at the last dot.
            dot(screen, {at.x + wobble, at.y + wobble}, std::max(1, 2 * (ULTIMATE_ARM_DOTS - s)),
                {std::min(255, c.r + 20 * s), c.g, c.b});
        }
    }
    const double breath = 0.1 * std::abs(std::sin(0.1 * rotation));
    // Outer rings lose green fastest and blue slowest: ring 2 keeps 0.6 of red, 0.4 of green and
    // 0.8 of blue.
    for (int k = 0; k < ULTIMATE_RINGS; ++k)
        ring(screen, cx, cy, pixel(size * (0.8 + 0.2 * k + breath)),
             {pixel(c.r * (1 - 0.2 * k)), pixel(c.g * (1 - 0.3 * k)), pixel(c.b * (1 - 0.1 * k))}, 1);
}

}  // namespace astravex
