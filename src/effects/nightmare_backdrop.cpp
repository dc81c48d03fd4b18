/*
 * Paints a banded storm sky with rare flashes, then embers, expanding shock rings and slanting
 * streaks over it. Movement follows from the time argument, while flashes, ember looks and streak
 * widths are drawn at random on each frame. The call order fixes both the layering and the
 * sequence of random draws, so swapping two layers can change more than what covers what.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "effects/backdrops.hpp"
#include "effects/sky_detail.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr double FLASH_CHANCE = 0.003;  // per frame
constexpr std::array<Color, 3> FLASH_COLORS{{{100, 0, 150}, {150, 0, 100}, {80, 0, 120}}};

constexpr int EMBER_COUNT = 50;
constexpr std::array<Color, 4> EMBER_COLORS{
    {{255, 100, 100}, {255, 150, 50}, {255, 200, 200}, {200, 50, 50}}};
constexpr int EMBER_MIN_RADIUS = 1, EMBER_MAX_RADIUS = 3;

constexpr std::array<std::array<int, 2>, 4> SHOCK_CENTRES{{{200, 150}, {700, 400}, {400, 500}, {800, 200}}};
constexpr int RINGS_PER_CENTRE = 3;
constexpr double RING_CYCLE = 300;   // radius at which a ring starts again
constexpr int RING_MIN_RADIUS = 20;  // rings are hidden until they grow past this
// A ring is three 2-pixel outlines at R, R - 1 and R - 2: together one 4-pixel band.
constexpr int RING_BAND = 4;

constexpr int STREAK_COUNT = 10;
constexpr Vec2 STREAK_SPAN{150, 100};
constexpr int STREAK_MIN_WIDTH = 1, STREAK_MAX_WIDTH = 4;

Color storm_row(int y, double now) {
    const double p = double(y) / REF_HEIGHT;
    const double bands = 0.8 + 0.2 * std::sin(3 * now + 0.01 * y);
    const auto banded = [&](int channel) { return clamp_channel(static_cast<int>(channel * bands)); };
    return {banded(static_cast<int>(80 * (1 - 0.8 * p))), banded(static_cast<int>(10 * (1 - p))),
            banded(static_cast<int>(20 * (1 - 0.5 * p)))};
}

// With the present colours the sum peaks at 80 + 150 = 230, so the limit only matters if the sky
// or a flash is made brighter.
int add_clipped(int a, int b) { return std::min(255, a + b); }

// The flash is added over the whole canvas right after the rows, when every pixel still
// holds its row's colour, so adding it to the row colours paints the same picture.
void fill_storm_rows(Surface& screen, double now) {
    Color flash{0, 0, 0};
    // The chance is drawn on every call, but a colour only when a flash occurs, about one frame in
    // 333, so a flash uses one more random choice.
    if (rand_real(0, 1) < FLASH_CHANCE) flash = choice(std::span<const Color>(FLASH_COLORS));
    std::array<uint32_t, REF_HEIGHT> rows{};
    for (int y = 0; y < REF_HEIGHT; ++y) {
        const Color sky = storm_row(y, now);
        rows[static_cast<size_t>(y)] =
            pack({add_clipped(sky.r, flash.r), add_clipped(sky.g, flash.g), add_clipped(sky.b, flash.b)});
    }
    detail::fill_rows(screen, rows);
}

void draw_embers(Surface& screen, double now) {
    for (int i = 0; i < EMBER_COUNT; ++i) {
        const double tau = 4 * now + 0.1 * i;
        // The wrap turns over 50 pixels outside the canvas, further than the sway of 30, so embers
        // do not jump while in view.
        const int x = static_cast<int>(detail::wrap(200 * tau + 50 * i, REF_WIDTH + 100) - 50 +
                                       30 * std::sin(2 * tau + i));
        const int y = static_cast<int>(detail::wrap(150 * tau + 30 * i, REF_HEIGHT + 100) - 50 +
                                       20 * std::cos(3 * tau + 0.7 * i));
        // Only visible embers draw a radius and a colour, so the number of random calls varies
        // with their positions.
        if (!detail::on_canvas(x, y)) continue;
        const int radius = rand_int(EMBER_MIN_RADIUS, EMBER_MAX_RADIUS);
        const Color color = choice(std::span<const Color>(EMBER_COLORS));
        fill_circle(screen, x, y, radius, scale_color(color, 0.5 + 0.5 * std::sin(5 * tau)));
    }
}

void draw_shock_rings(Surface& screen, double now) {
    for (size_t i = 0; i < SHOCK_CENTRES.size(); ++i) {
        const double wave = 2 * now + 1.5 * double(i);
        for (int k = 0; k < RINGS_PER_CENTRE; ++k) {
            // Radii grow by 200 pixels a second and start again every 1.5 seconds, with the three
            // rings of a centre 50 apart. At 0.5 seconds the first centre has rings at 100, 150
            // and 200.
            const int radius = static_cast<int>(detail::wrap(100 * wave + 50 * k, RING_CYCLE));
            const int a = 255 - radius;
            // A ring shows from radius 21 to 254. At 100, a is 155 and the colour (91, 0, 60);
            // from 255 on it stays hidden until the cycle restarts.
            if (radius <= RING_MIN_RADIUS || a <= 0) continue;
            const Color color{static_cast<int>(150 * a / 255.0), 0, static_cast<int>(100 * a / 255.0)};
            circle(screen, SHOCK_CENTRES[i][0], SHOCK_CENTRES[i][1], radius, color, RING_BAND);
        }
    }
}

void draw_streaks(Surface& screen, double now) {
    for (int i = 0; i < STREAK_COUNT; ++i) {
        const double sigma = 3 * now + 0.5 * i;
        // Horizontal and vertical speeds stand at 300 to 200, the same ratio as the 150 by 100
        // span, so each streak slides along its own length. Change them together to keep that.
        const int x = static_cast<int>(detail::wrap(300 * sigma + 100 * i, REF_WIDTH + 200)) - 100;
        const int y = static_cast<int>(detail::wrap(200 * sigma + 80 * i, REF_HEIGHT + 200)) - 100;
        const double c = 0.5 * std::sin(4 * sigma + i) + 0.5;
        const Color color{static_cast<int>(255 * c), static_cast<int>(50 * c), static_cast<int>(100 * c)};
        // The width is drawn for every streak, visible or not, which keeps the number of random
        // calls here constant.
        const int width = rand_int(STREAK_MIN_WIDTH, STREAK_MAX_WIDTH);
        line(screen, {double(x), double(y)}, {x + STREAK_SPAN.x, y + STREAK_SPAN.y}, color, width);
    }
}

}  // namespace

void draw_nightmare_background(Surface& screen, double now) {
    fill_storm_rows(screen, now);
    draw_embers(screen, now);
    draw_shock_rings(screen, now);
    draw_streaks(screen, now);
}

}  // namespace astravex
