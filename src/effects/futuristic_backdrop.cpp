/*
 * Draws a dashed grid with falling streams of light and pulsing cores over a sky of precomputed
 * row colours. All motion is derived from the time argument, with no random values or stored
 * state, so the same time gives the same picture. The rows are laid first as the ground for
 * everything else.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "core/constants.hpp"
#include "effects/backdrops.hpp"
#include "effects/sky_detail.hpp"
#include "platform/draw.hpp"

namespace astravex {

namespace {

// Vertical dashed lines scrolling left: they repeat every GRID_SPACING / GRID_SCROLL seconds.
constexpr int GRID_SPACING = 60;
constexpr double GRID_SCROLL = 30;  // pixels per second
constexpr int DASH_PITCH = 8;
constexpr int DASH_W = 2, DASH_H = 3;
constexpr Color DASH_COLOR{0, 60, 100};

// Horizontal dashed lines, pulsing.
constexpr int ROW_DASH_PITCH = 16;
constexpr int ROW_DASH_W = 6;

struct DataStream {
    double speed;  // pixels per second
    Color color;
};
constexpr int STREAM_COUNT = 5;
constexpr int STREAM_SEGMENTS = 10;
constexpr int SEGMENT_GAP = 20;
constexpr int STREAM_LEAD = 100;  // the head enters this far above the canvas
constexpr double STREAM_CYCLE = REF_HEIGHT + STREAM_LEAD;
constexpr std::array<Color, 3> STREAM_COLORS{{{0, 255, 200}, {0, 150, 255}, {200, 0, 255}}};

constexpr std::array<std::array<int, 2>, 4> CORES{{{150, 200}, {700, 400}, {300, 600}, {800, 150}}};

void draw_vertical_dashes(Surface& screen, double now) {
    // The offset moves the columns left by up to one spacing, and the loop runs one spacing past
    // the right edge to fill the gap this opens. At 1.5 seconds it is 45, putting columns at -45,
    // 15, 75 and so on.
    const int offset = static_cast<int>(detail::wrap(now * GRID_SCROLL, GRID_SPACING));
    for (int x = -offset; x < REF_WIDTH + GRID_SPACING; x += GRID_SPACING)
        for (int y = 0; y < REF_HEIGHT; y += DASH_PITCH)
            fill_rect(screen, {x, y, DASH_W, DASH_H}, DASH_COLOR);
}

void draw_horizontal_dashes(Surface& screen, double now) {
    // k stays between 0.2 and 0.8, so green runs from 16 to 64, with blue always 20 above it.
    const double k = 0.5 + 0.3 * std::sin(2 * now);
    const Color color{0, static_cast<int>(80 * k), static_cast<int>(80 * k) + 20};
    for (int y = 0; y < REF_HEIGHT; y += GRID_SPACING)
        for (int x = 0; x < REF_WIDTH; x += ROW_DASH_PITCH) hline(screen, x, x + ROW_DASH_W - 1, y, color);
}

void draw_data_streams(Surface& screen, double now) {
    for (int i = 0; i < STREAM_COUNT; ++i) {
        // Dividing by one more than the number of streams leaves a margin of the same width at the
        // left as between streams.
        const int x = REF_WIDTH / (STREAM_COUNT + 1) * (i + 1);
        const double speed = 200 + 50 * i;
        const Color color = STREAM_COLORS[static_cast<size_t>(i) % STREAM_COLORS.size()];
        // A cycle ends as the head reaches the bottom edge; the whole stream then starts again
        // above the canvas.
        const int head = static_cast<int>(detail::wrap(now * speed, STREAM_CYCLE));
        for (int j = 0; j < STREAM_SEGMENTS; ++j) {
            // Segments trail upwards from the head. One second in, the first stream's head value
            // is 200, so segments lie at 100, 80 and on up to 0, and the remaining four are
            // skipped.
            const int y = head - SEGMENT_GAP * j - STREAM_LEAD;
            if (y < 0 || y > REF_HEIGHT) continue;
            // Brightness falls from 255 to 30 over the ten segments while their height falls from
            // 8 to 4. The floor at 0 matters only for streams longer than eleven segments.
            const int a = std::max(0, 255 - 25 * j);
            const Color faded{color.r * a / 255, color.g * a / 255, color.b * a / 255};
            fill_rect(screen, {x - 1, y, 3, 8 - j / 2}, faded);
        }
    }
}

void draw_cores(Surface& screen, double now) {
    for (size_t i = 0; i < CORES.size(); ++i) {
        // Cores are a quarter turn apart, so the first is at its largest when the third is at its
        // smallest. The outline radius swings between 5 and 35.
        const double phase = 3 * now + double(i) * std::numbers::pi / 2;
        const double s = 20 + 15 * std::sin(phase);
        const int a = static_cast<int>(100 + 80 * std::sin(phase));
        const auto [cx, cy] = CORES[i];
        circle(screen, cx, cy, static_cast<int>(s), {0, a, a + 50}, 2);
        fill_circle(screen, cx, cy, std::max(1, static_cast<int>(0.3 * s)), {a / 2, a, 255});
    }
}

}  // namespace

void draw_futuristic_background(Surface& screen, const Backdrops& backdrops, double now) {
    detail::fill_rows(screen, backdrops.futuristic_rows);
    draw_vertical_dashes(screen, now);
    draw_horizontal_dashes(screen, now);
    draw_data_streams(screen, now);
    draw_cores(screen, now);
}

}  // namespace astravex
