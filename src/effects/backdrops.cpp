/*
 * Precomputes three vertical colour ramps and chooses the scene painter for a stage. The Backdrops
 * constructor runs each row function through pack_rows, giving one packed pixel per canvas row,
 * and the draw calls only read those vectors, so one Backdrops must exist before any stage is
 * drawn. Painters share one signature in a table; small lambdas adapt those that need no rows or
 * no clock.
 */
#include "effects/backdrops.hpp"

#include <array>

#include "core/constants.hpp"
#include "effects/sky_detail.hpp"
#include "platform/draw.hpp"

namespace astravex {

namespace {

constexpr double GRADIENT_TOP_BLUE = 50;
constexpr double FUTURISTIC_TOP_PURPLE = 30, FUTURISTIC_BOTTOM_CYAN = 20;
constexpr double TRON_TOP_BLUE = 40;

template <class RowColor>
std::vector<uint32_t> pack_rows(RowColor row_color) {
    // Sized to the canvas height, with p running from 0 at the top to 767/768, so it never quite
    // reaches 1.
    std::vector<uint32_t> rows(REF_HEIGHT);
    for (int y = 0; y < REF_HEIGHT; ++y)
        rows[static_cast<size_t>(y)] = pack(row_color(double(y) / REF_HEIGHT));
    return rows;
}

Color gradient_row(double p) { return {0, 0, static_cast<int>(GRADIENT_TOP_BLUE * (1 - p))}; }

Color futuristic_row(double p) {
    const int purple = static_cast<int>(FUTURISTIC_TOP_PURPLE * (1 - p));
    const int cyan = static_cast<int>(FUTURISTIC_BOTTOM_CYAN * p);
    return {purple, cyan, purple + cyan};
}

Color tron_row(double p) {
    // Truncation makes the fade step: halfway down blue is 20 and green 20 / 3 = 6.
    const int blue = static_cast<int>(TRON_TOP_BLUE * (1 - p));
    return {0, blue / 3, blue};
}

using StageBackdrop = void (*)(Surface&, const Backdrops&, double);

// Stages 1 to 6 in order.
constexpr std::array<StageBackdrop, 6> STAGE_BACKDROPS{
    [](Surface& s, const Backdrops& b, double) { draw_gradient_background(s, b); },
    [](Surface& s, const Backdrops&, double) { fill(s, BLACK); },
    draw_futuristic_background,
    draw_tron_background,
    [](Surface& s, const Backdrops&, double now) { draw_nightmare_background(s, now); },
    [](Surface& s, const Backdrops&, double now) { draw_cosmic_background(s, now); },
};

}  // namespace

Backdrops::Backdrops()
    : gradient_rows(pack_rows(gradient_row)),
      futuristic_rows(pack_rows(futuristic_row)),
      tron_rows(pack_rows(tron_row)) {}

void draw_gradient_background(Surface& screen, const Backdrops& backdrops) {
    detail::fill_rows(screen, backdrops.gradient_rows);
}

void draw_stage_background(Surface& screen, const Backdrops& backdrops, int stage, double now) {
    // Checked before indexing: stage 6 takes entry 5, while 0 or 7 falls back to entry 0.
    const bool has_own = stage >= 1 && stage <= static_cast<int>(STAGE_BACKDROPS.size());
    STAGE_BACKDROPS[has_own ? static_cast<size_t>(stage - 1) : 0](screen, backdrops, now);
}

}  // namespace astravex
