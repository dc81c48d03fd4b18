#include "platform/shade.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/random.hpp"

namespace astravex {
namespace {

// A shade of its own tables, kept alive beside it.
struct OwnShade {
    std::vector<uint16_t> factors;
    std::vector<std::pair<int, int>> spans;
    int width, height;
    Shade shade(int passes) const { return {factors.data(), spans.data(), width, height, passes}; }
};

// Every level of every channel, one pixel per level, alpha included.
Surface every_level() {
    Surface s(256, 1);
    for (uint32_t c = 0; c < 256; ++c) s.row(0)[c] = c << 24 | c << 16 | c << 8 | c;
    return s;
}

// The claim the camera's spans rest on: a factor from SHADE_KEEPS_ALL_FROM up changes no level,
// in one pass or two, and the even one just below it does.
TEST(Shade, FactorsFromTheThresholdUpKeepEveryLevel) {
    const Surface levels = every_level();
    for (int k = SHADE_KEEPS_ALL_FROM - 2; k <= 0xFFFE; k += 2) {
        const OwnShade own{std::vector<uint16_t>(256, static_cast<uint16_t>(k)), {{0, 256}}, 256, 1};
        for (int passes : {1, 2}) {
            Surface shaded = levels.clone();
            lay_shade(shaded, own.shade(passes));
            const bool kept = std::equal(levels.row(0), levels.row(0) + 256, shaded.row(0));
            ASSERT_EQ(kept, k >= SHADE_KEEPS_ALL_FROM) << "factor " << k << ", " << passes << " passes";
        }
    }
}

// The page's pixel: bytes red, green, blue, 255 in memory.
uint32_t page_pixel(uint32_t game_pixel) {
    const Color c = unpack(game_pixel);
    return 0xFF000000u | static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.r);
}

// The page's one sweep gives the pixels of shading the canvas and then converting it, whatever
// the row's width and span (the vector runs and the one-at-a-time tails), the pass count, and
// runs of black among coloured pixels of any alpha; and it leaves the canvas unshaded.
TEST(Shade, ShadingIntoThePagesOrderMatchesShadingThenConverting) {
    seed_random(31);
    for (int width : {13, 14, 15, 16, 17, 18, 19, 20, 21, 47, 70}) {
        constexpr int HEIGHT = 6;
        OwnShade own{{}, {}, width, HEIGHT};
        Surface canvas(width, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            const int first = rand_int(0, width);
            own.spans.emplace_back(first, rand_int(first, width));
            for (int x = 0; x < width; ++x) {
                own.factors.push_back(static_cast<uint16_t>(2 * rand_int(0, 0x7FFF)));  // even, as shades are
                // Rows of mostly black, where a lone coloured pixel may stand anywhere in a run of
                // sixteen, between rows of an even mix.
                const bool black = rand_int(0, y % 2 == 0 ? 15 : 1) != 0;
                const uint32_t colour = black ? 0 : static_cast<uint32_t>(rand_int(0, 0xFFFFFF));
                canvas.row(y)[x] = static_cast<uint32_t>(rand_int(0, 255)) << 24 | colour;
            }
        }
        for (int passes : {0, 1, 2}) {
            const Surface before = canvas.clone();
            std::vector<uint32_t> page(static_cast<size_t>(width) * HEIGHT);
            shade_to_rgba(canvas, own.shade(passes), page.data());
            Surface shaded = canvas.clone();
            lay_shade(shaded, own.shade(passes));
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(page[static_cast<size_t>(y) * width + x], page_pixel(shaded.row(y)[x]))
                        << "width " << width << ", " << passes << " passes, at " << x << "," << y;
                    ASSERT_EQ(canvas.row(y)[x], before.row(y)[x]);
                }
        }
    }
}

}  // namespace
}  // namespace astravex
