/*
 * Draws three enemy looks from plain shapes around a centre point: a six-sided cycle with trails,
 * a gridded diamond inside a ring of ticks, and a spoked disc. The functions keep no state: size
 * sets the proportions, c sets the tones and rotation alone drives the motion, so the same
 * arguments give the same picture. What is drawn later lands on top, which is why a body's fill
 * comes before its outline or grid.
 */
#include <array>
#include <cmath>
#include <cstdlib>

#include "entities/enemy_look_kit.hpp"
#include "entities/enemy_looks.hpp"

namespace astravex {

using namespace enemy_look;

namespace {

constexpr int CYCLE_TRAILS = 3;
constexpr double CYCLE_TRAIL_GAP = 6;
constexpr double CYCLE_TRAIL_SWAY = 5;

constexpr int RECOGNIZER_GRID_LINES = 2;  // on each side of the centre line
constexpr int RECOGNIZER_TICKS = 12;
constexpr double RECOGNIZER_TICK_LENGTH = 8;

constexpr int DISC_SPOKES = 8;
// Each segment spans 15 degrees, so this gives twelve dashes with gaps of the same width.
constexpr int DISC_DASH_SEGMENTS = 24;  // every other one drawn
constexpr std::array<double, 3> DISC_DASHED_RINGS{0.5, 0.7, 0.9};
constexpr double DISC_PULSE_THRESHOLD = 0.5;
constexpr double DISC_PULSE_REACH = 10;

}  // namespace

void draw_tron_light_cycle(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    // Rounded down so that the corners lie whole pixels from the centre: size 40 gives half_w 16,
    // quarter_w 8 and half_h 8.
    const double half_w = std::floor(0.8 * size / 2), quarter_w = std::floor(0.8 * size / 4);
    const double half_h = std::floor(0.4 * size / 2);
    const std::array<Vec2, 6> hull{{{cx - half_w, cy},
                                    {cx - quarter_w, cy - half_h},
                                    {cx + quarter_w, cy - half_h},
                                    {cx + half_w, cy},
                                    {cx + quarter_w, cy + half_h},
                                    {cx - quarter_w, cy + half_h}}};
    fill_polygon(screen, hull, c);
    polygon(screen, hull, brighten(c, 50), 2);
    // The light trails stream behind (to the right of) the cycle, swaying together.
    const double sway = CYCLE_TRAIL_SWAY * std::sin(0.1 * rotation);
    // The i - 1 centres three trails on cy, at -6, 0 and +6 before the sway; it has to change
    // along with CYCLE_TRAILS.
    for (int i = 0; i < CYCLE_TRAILS; ++i) {
        const double t = cy + CYCLE_TRAIL_GAP * (i - 1) + sway;
        line(screen, {cx + half_w, t}, {cx + half_w + 0.3 * size, t}, c, 2);
    }
}

void draw_tron_recognizer(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    const double d = 0.6 * size;
    const std::array<Vec2, 4> diamond{{{cx - d, cy}, {cx, cy - d}, {cx + d, cy}, {cx, cy + d}}};
    fill_polygon(screen, diamond, c);
    const int spacing = size / 6;
    const Color grid = brighten(c, 80);
    // The grid is clipped to the diamond: each line stops at its edges.
    for (const bool vertical : {true, false}) {
        for (int i = -RECOGNIZER_GRID_LINES; i <= RECOGNIZER_GRID_LINES; ++i) {
            const double o = i * spacing;
            if (std::abs(o) >= d) continue;
            const double reach = d - std::abs(o);
            if (vertical) {
                line(screen, {cx + o, cy - reach}, {cx + o, cy + reach}, grid, 1);
            } else {
                line(screen, {cx - reach, cy + o}, {cx + reach, cy + o}, grid, 1);
            }
        }
    }
    const double outer = 0.8 * size;
    for (int i = 0; i < RECOGNIZER_TICKS; ++i)
        spoke(screen, cx, cy, (2 * rotation + 30 * i) * DEG, outer, outer - RECOGNIZER_TICK_LENGTH, c, 2);
}

void draw_tron_disc(Surface& screen, double cx, double cy, int size, Color c, double rotation) {
    const double r = 0.6 * size;
    ring(screen, cx, cy, pixel(r), c, 3);
    dot(screen, {cx, cy}, pixel(0.3 * r), brighten(c, 100));
    for (int i = 0; i < DISC_SPOKES; ++i)
        spoke(screen, cx, cy, (3 * rotation + 45 * i) * DEG, 0.3 * r, r, c, 2);
    // The dashes stay put while the spokes turn, which makes the disc read as spinning.
    for (const double share : DISC_DASHED_RINGS)
        dashed_ring(screen, cx, cy, share * r, DISC_DASH_SEGMENTS, 0, c, 1, [](int i) { return i % 2 == 0; });
    const double p = std::abs(std::sin(0.1 * rotation));
    // The ring shows only near the peaks of the pulse, so it appears 5 pixels outside the rim and
    // swells to 10, brightening as it grows.
    if (p > DISC_PULSE_THRESHOLD) ring(screen, cx, cy, pixel(r + DISC_PULSE_REACH * p), scale_color(c, p), 1);
}

}  // namespace astravex
