#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/constants.hpp"
#include "platform/surface.hpp"

namespace astravex::detail {

// value modulo divisor with the sign of the divisor, so a clock that wraps never
// lands on a negative position.
inline double wrap(double value, double divisor) { return value - divisor * std::floor(value / divisor); }

inline bool on_canvas(int x, int y) { return x >= 0 && x < REF_WIDTH && y >= 0 && y < REF_HEIGHT; }

// Each surface row y takes the packed colour rows[y] across its whole width.
inline void fill_rows(Surface& screen, std::span<const uint32_t> rows) {
    const int height = std::min<int>(screen.height(), static_cast<int>(rows.size()));
    for (int y = 0; y < height; ++y) std::fill_n(screen.row(y), screen.width(), rows[static_cast<size_t>(y)]);
}

}  // namespace astravex::detail
