/*
 * Measures what a drawing test painted on a surface, as a bounding box or as a count over the
 * whole surface, a row or a column. All of them rest on painted(), which compares one pixel with a
 * background.
 */
#pragma once
#include "platform/surface.hpp"

namespace astravex::testing_pixels {

// A pixel is painted when it differs from the background the test started with.
const Color CLEAR{0, 0, 0, 0};

// The smallest box holding every painted pixel; w() = 0 when none.
struct Extent {
    // The right and bottom edges are inclusive, so the defaults give 0 - 1 + 1 = 0 in both
    // directions.
    int left = 0, top = 0, right = -1, bottom = -1;
    int w() const { return right - left + 1; }
    int h() const { return bottom - top + 1; }
};

inline bool painted(const Surface& s, int x, int y, Color background = CLEAR) {
    return s.get_at(x, y) != background;
}

inline Extent extent(const Surface& s, Color background = CLEAR) {
    // The box starts inside out, so the first painted pixel sets all four edges.
    Extent e{s.width(), s.height(), -1, -1};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (painted(s, x, y, background)) {
                e.left = x < e.left ? x : e.left;
                e.top = y < e.top ? y : e.top;
                e.right = x > e.right ? x : e.right;
                e.bottom = y > e.bottom ? y : e.bottom;
            }
    // Nothing was painted; the inside-out box would report a negative width, so the empty default
    // is returned.
    if (e.right < 0) return {};
    return e;
}

inline int count_painted(const Surface& s, Color background = CLEAR) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += painted(s, x, y, background) ? 1 : 0;
    return n;
}

inline int count_in_row(const Surface& s, int y) {
    int n = 0;
    for (int x = 0; x < s.width(); ++x) n += painted(s, x, y) ? 1 : 0;
    return n;
}

inline int count_in_column(const Surface& s, int x) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y) n += painted(s, x, y) ? 1 : 0;
    return n;
}

}  // namespace astravex::testing_pixels
