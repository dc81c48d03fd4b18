/*
 * Paints a violet void crossed by swaying golden streams, with pulsing ringed portals and drifting
 * motes on top. Positions are computed from the time passed in, so nothing is kept between frames;
 * only the motes' sizes and colours are random. The sky overwrites whole rows and therefore has to
 * come first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/constants.hpp"
#include "effects/backdrops.hpp"
#include "effects/sky_detail.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {

constexpr int LIGHT_STREAMS = 8;
constexpr int STREAM_SWAY = 50;
constexpr Color GOLD{255, 215, 0};
constexpr int BLOCK_W = 3, BLOCK_H = 4;
constexpr double MID_HEIGHT = REF_HEIGHT / 2;

constexpr std::array<int, 3> PORTAL_X{256, 512, 768};
constexpr int PORTAL_BOB = 100;
constexpr int PORTAL_RINGS = 5;
constexpr Color PORTAL_ORANGE{255, 140, 0};

constexpr int MOTE_COUNT = 100;
constexpr std::array<Color, 4> MOTE_COLORS{{{255, 215, 0}, {255, 140, 0}, {255, 255, 200}, {200, 150, 50}}};
constexpr int MOTE_MIN_RADIUS = 1, MOTE_MAX_RADIUS = 4;

// Left greater than right marks a stream with no visible column. With x = -2 the block keeps
// column 0 alone; with x = -50 it becomes 0 to -48 and is skipped.
struct LightStream {
    int left, right;  // clipped pixel columns, inclusive
    int strength;
};

// Each stream sways up to 50 pixels around its evenly spaced home, and its strength swings between
// 20 and 180. Adding i to both sines keeps neighbours out of step.
std::array<LightStream, LIGHT_STREAMS> light_streams(int width, double now) {
    std::array<LightStream, LIGHT_STREAMS> streams{};
    for (int i = 0; i < LIGHT_STREAMS; ++i) {
        const int x = i * REF_WIDTH / LIGHT_STREAMS + static_cast<int>(STREAM_SWAY * std::sin(1.5 * now + i));
        streams[static_cast<size_t>(i)] = {std::max(x, 0), std::min(x + BLOCK_W, width) - 1,
                                           static_cast<int>(100 + 80 * std::sin(3 * now + i))};
    }
    return streams;
}

// The band factor runs from 0.4 to 1, so the gradient is only ever dimmed: the top row peaks at
// (20, 5, 40).
uint32_t void_row(int y, double now) {
    const double p = double(y) / REF_HEIGHT;
    const double bands = 0.7 + 0.3 * std::sin(2 * now + 0.01 * y);
    const auto banded = [&](int channel) { return std::min(255, static_cast<int>(channel * bands)); };
    return pack({banded(static_cast<int>(20 + 40 * p)), banded(static_cast<int>(5 + 15 * p)),
                 banded(static_cast<int>(40 + 60 * p))});
}

// The golden streams are blocks of BLOCK_W x BLOCK_H blended over the sky. Laying them
// while each sky row is still in the cache, as the same "over" the blending primitives
// use, paints the same picture at a fraction of the cost of coming back for every block
// once the whole sky has been written.
void fill_void_with_streams(Surface& screen, double now) {
    const auto streams = light_streams(screen.width(), now);
    const int height = std::min(screen.height(), REF_HEIGHT);
    for (int y = 0; y < height; ++y) {
        const uint32_t sky = void_row(y, now);
        uint32_t* row = screen.row(y);
        std::fill_n(row, screen.width(), sky);
        // Rows of one block share the alpha of its top row: y = 4 to 7 all use 4.
        const int block_top = y - y % BLOCK_H;
        for (const LightStream& stream : streams) {
            // Brightest at mid-height, gone at the top and bottom edges.
            const int alpha =
                static_cast<int>(stream.strength * (1 - std::abs(block_top - MID_HEIGHT) / MID_HEIGHT));
            if (alpha <= 0 || stream.left > stream.right) continue;
            // The blend starts from the plain sky colour, not from the pixel in the row, so
            // streams must not share columns: a later one would replace the earlier instead of
            // blending over it.
            const uint32_t gold = over_pixel(sky, GOLD.with_alpha(alpha));
            std::fill_n(row + stream.left, stream.right - stream.left + 1, gold);
        }
    }
}

void draw_portals(Surface& screen, double now) {
    for (size_t i = 0; i < PORTAL_X.size(); ++i) {
        const int y = REF_HEIGHT / 2 + static_cast<int>(PORTAL_BOB * std::sin(now + 2.0 * double(i)));
        const double phase = 2 * now + 2.1 * double(i);
        for (int k = 0; k < PORTAL_RINGS; ++k) {
            // The innermost radius swings between 20 and 40, the outermost between 80 and 100.
            // Neighbouring rings are one radian apart, which alters their 15-pixel gap by less
            // than 10, so they never cross.
            const int radius = 30 + 15 * k + static_cast<int>(10 * std::sin(phase + k));
            circle(screen, PORTAL_X[i], y, radius, PORTAL_ORANGE.with_alpha(150 - 20 * k), 2);
        }
    }
}

void draw_motes(Surface& screen, double now) {
    for (int i = 0; i < MOTE_COUNT; ++i) {
        const double tau = 1.5 * now + 0.05 * i;
        // The extra 100 in the wrap and the shift by 50 put the jump from one side to the other
        // outside the canvas, and a sway of 20 cannot bring it back into view.
        const int x = static_cast<int>(detail::wrap(100 * tau + 30 * i, REF_WIDTH + 100) - 50 +
                                       20 * std::sin(1.2 * tau + i));
        const int y = static_cast<int>(detail::wrap(80 * tau + 20 * i, REF_HEIGHT + 100) - 50 +
                                       15 * std::cos(0.8 * tau + 0.5 * i));
        // Skipped motes draw no random values, so how many are used in a frame depends on how many
        // motes are visible.
        if (!detail::on_canvas(x, y)) continue;
        const int radius = rand_int(MOTE_MIN_RADIUS, MOTE_MAX_RADIUS);
        const Color color = choice(std::span<const Color>(MOTE_COLORS));
        fill_circle(screen, x, y, radius, scale_color(color, 0.3 + 0.7 * std::abs(std::sin(3 * tau))));
    }
}

}  // namespace

void draw_cosmic_background(Surface& screen, double now) {
    fill_void_with_streams(screen, now);
    draw_portals(screen, now);
    draw_motes(screen, now);
}

}  // namespace astravex
