/*
 * Scans a whole surface for the smallest rectangle around its non-black pixels.
 */
#include "support/picture.hpp"

#include <algorithm>

#include "core/constants.hpp"

namespace astravex::testing {

Rect painted_box(const Surface& s) {
    // The bounds start inverted, so the first painted pixel sets all four; x1 stays -1 if none is
    // found.
    int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.get_at(x, y) != BLACK) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace astravex::testing
