/*
 * Paints an animated neon grid scene straight from the clock. Nothing is kept between frames: each
 * position and colour is worked out from `now`, so the same time gives the same picture.
 * draw_tron_background lays down the row colours first, then the floor, the perspective lines, the
 * falling streams, the turning squares and the scan line, each over the ones before.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/constants.hpp"
#include "effects/backdrops.hpp"
#include "effects/sky_detail.hpp"
#include "platform/draw.hpp"

namespace astravex {

namespace {

constexpr int FLOOR_LINES = 12;
constexpr double HORIZON = 0.3;                // share of the height above the first floor line
constexpr double FLOOR_PULSES_PER_SECOND = 2;  // the set of lit floor lines changes this often

constexpr int PERSPECTIVE_STEPS = 16;  // the bottom edge is split in this many parts
constexpr int PERSPECTIVE_PAIRS = 7;
constexpr Vec2 VANISHING_POINT{REF_WIDTH / 2, 153};
constexpr Color PERSPECTIVE_COLOR{0, 100, 150};

constexpr int STREAM_COUNT = 15;
constexpr int STREAM_SEGMENTS = 8;
constexpr int SEGMENT_GAP = 25;
// The last of the 8 segments trails the head by 7 * 25 = 175 pixels, so the extra 200 lets a whole
// stream pass the bottom edge before it starts again.
constexpr double STREAM_CYCLE = REF_HEIGHT + 200;
constexpr int STREAM_MARGIN = 50;  // segments are drawn this far beyond the canvas edges

constexpr std::array<std::array<int, 2>, 4> DIAMONDS{{{200, 300}, {600, 200}, {800, 500}, {100, 600}}};
constexpr double DIAMOND_TURN = 30;  // degrees per second
constexpr double DIAMOND_RADIUS = 40;
constexpr double INNER_SHARE = 0.6;

constexpr double SCAN_SPEED = 200;  // pixels per second
constexpr int SCAN_HALF = 2;        // lines either side of the middle one, two pixels apart

constexpr double DEG = std::numbers::pi / 180;

void draw_floor(Surface& screen, double now) {
    const int lit = static_cast<int>(FLOOR_PULSES_PER_SECOND * now) % 3;
    const Color pulse{0, static_cast<int>(255 * std::abs(std::sin(4 * now))), 255};
    for (int i = 0; i < FLOOR_LINES; ++i) {
        // f grows from 1/12 to 1, which spaces the lines evenly and brightens them downward. At i
        // = 5, f is 0.5: the line sits at 0.65 of the height in colour {0, 75, 127}.
        const double f = double(i + 1) / FLOOR_LINES;
        const int y = static_cast<int>(REF_HEIGHT * (HORIZON + (1 - HORIZON) * f));
        hline(screen, 0, REF_WIDTH - 1, y, {0, static_cast<int>(150 * f), static_cast<int>(255 * f)});
        if (i % 3 == lit) line(screen, {0, double(y)}, {REF_WIDTH - 1, double(y)}, pulse, 2);
    }
}

void draw_perspective(Surface& screen) {
    // Each pass draws a mirrored pair: i = 1 starts at sixteenths 1 and 15, i = 7 at 7 and 9. The
    // corners and the middle, sixteenth 8, get no line.
    for (int i = 1; i <= PERSPECTIVE_PAIRS; ++i) {
        const double left = double(REF_WIDTH) * i / PERSPECTIVE_STEPS;
        const double right = double(REF_WIDTH) * (PERSPECTIVE_STEPS - i) / PERSPECTIVE_STEPS;
        line(screen, {left, REF_HEIGHT}, VANISHING_POINT, PERSPECTIVE_COLOR);
        line(screen, {right, REF_HEIGHT}, VANISHING_POINT, PERSPECTIVE_COLOR);
    }
}

void draw_streams(Surface& screen, double now) {
    for (int i = 0; i < STREAM_COUNT; ++i) {
        const int x = REF_WIDTH * i / STREAM_COUNT;
        // Neighbouring streams fall at 150, 250 or 350 pixels per second, so they drift out of
        // step.
        const double head = detail::wrap(now * (150 + 100 * (i % 3)), STREAM_CYCLE);
        for (int j = 0; j < STREAM_SEGMENTS; ++j) {
            const int y = static_cast<int>(head - SEGMENT_GAP * j);
            if (y < -STREAM_MARGIN || y > REF_HEIGHT + STREAM_MARGIN) continue;
            // The tail fades and shortens upward: the head has c = 255 and height 4, j = 4 has 127
            // and 2, and j = 7 has 31 and the minimum height of 1.
            const double a = 1 - double(j) / STREAM_SEGMENTS;
            const int c = static_cast<int>(255 * a);
            fill_rect(screen, {x, y, 2, std::max(1, static_cast<int>(4 * a))}, {0, c, c});
        }
    }
}

// The radius runs from the centre to a corner, not to a side. With a turn of 0 the first corner
// lies directly right of the centre.
std::array<Vec2, 4> square(Vec2 centre, double turn_degrees, double radius) {
    std::array<Vec2, 4> points{};
    for (size_t q = 0; q < points.size(); ++q) {
        const double angle = (turn_degrees + 90.0 * double(q)) * DEG;
        points[q] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }
    return points;
}

void draw_diamonds(Surface& screen, double now) {
    for (size_t i = 0; i < DIAMONDS.size(); ++i) {
        const double turn = DIAMOND_TURN * now + 45.0 * double(i);
        // k swings between 0.4 and 1, scaling size and brightness together. Adding i to the phase
        // keeps the four from pulsing in unison.
        const double k = 0.7 + 0.3 * std::sin(2 * now + double(i));
        const int radius = static_cast<int>(DIAMOND_RADIUS * k);
        const Vec2 centre{double(DIAMONDS[i][0]), double(DIAMONDS[i][1])};
        polygon(screen, square(centre, turn, radius),
                {0, static_cast<int>(150 * k), static_cast<int>(255 * k)}, 2);
        fill_polygon(screen, square(centre, turn, INNER_SHARE * radius),
                     {0, static_cast<int>(80 * k), static_cast<int>(120 * k)});
    }
}

void draw_scan_line(Surface& screen, double now) {
    const int middle = static_cast<int>(detail::wrap(SCAN_SPEED * now, REF_HEIGHT));
    for (int d = -SCAN_HALF; d <= SCAN_HALF; ++d) {
        // The middle row has a = 255, its neighbours 205 and the outer pair 155. The rows are two
        // pixels apart, so the picture shows through between them.
        const int a = 255 - 50 * std::abs(d);
        hline(screen, 0, REF_WIDTH - 1, middle + 2 * d, {0, a / 3, a});  // rows off the canvas clip away
    }
}

}  // namespace

void draw_tron_background(Surface& screen, const Backdrops& backdrops, double now) {
    detail::fill_rows(screen, backdrops.tron_rows);
    draw_floor(screen, now);
    draw_perspective(screen);
    draw_streams(screen, now);
    draw_diamonds(screen, now);
    draw_scan_line(screen, now);
}

}  // namespace astravex
