/*
 * Rasterises filled shapes and outlines into a surface as horizontal runs of pixels. Most calls
 * build a Pen from surface, colour and blend, then hand it to a row walker for discs, ellipses or
 * boxes, which works out the inclusive column range of each row and passes it to the pen's span.
 * The walkers cut the rows to the surface themselves and pass the columns on uncut. They count in
 * 64 bits, so that sums and squares of int coordinates do not overflow.
 */
#include "platform/draw.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/pen.hpp"

namespace astravex {

uint32_t over_pixel(uint32_t dst, Color c) {
    const uint32_t a = c.a;
    return detail::over_pixel(dst, c.r * a, c.g * a, c.b * a, a, pack(c));
}

namespace {

using detail::Pen;

// Radii up to this size read their span half-widths from a table: the game draws
// thousands of small dots a frame and a square root per row shows in the profile.
constexpr int64_t TABLE_RADIUS = 32;

// Rounded down. The double estimate can be off by rounding for large n, so the two loops settle it
// exactly in integers.
int64_t isqrt(int64_t n) {
    if (n <= 0) return 0;
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    return root;
}

// Worked out while compiling, so reading it costs no check that it was built.
constexpr auto SMALL_HALF_WIDTHS = [] {
    // One row of 33 entries per radius, indexed by dy; entries with dy > r stay 0. For r = 5, dy =
    // 3 the root of 25 - 9 is 4, stored at 5 * 33 + 3 = 168.
    std::array<int, (TABLE_RADIUS + 1) * (TABLE_RADIUS + 1)> t{};
    for (int64_t r = 0; r <= TABLE_RADIUS; ++r)
        for (int64_t dy = 0; dy <= r; ++dy) {
            int64_t root = 0;
            while ((root + 1) * (root + 1) <= r * r - dy * dy) ++root;
            t[static_cast<size_t>(r * (TABLE_RADIUS + 1) + dy)] = static_cast<int>(root);
        }
    return t;
}();

// The largest |dx| with dx² + dy² <= r², for |dy| <= r.
int64_t half_width(int64_t r, int64_t dy) {
    dy = dy < 0 ? -dy : dy;
    if (r <= TABLE_RADIUS) return SMALL_HALF_WIDTHS[static_cast<size_t>(r * (TABLE_RADIUS + 1) + dy)];
    return isqrt(r * r - dy * dy);
}

// Pixels with inner < distance <= radius; inner < 0 fills the disc.
void disc_rows(const Pen& pen, int64_t cx, int64_t cy, int64_t radius, int64_t inner) {
    if (!pen.visible() || radius <= 0) return;
    if (cx + radius < 0 || cx - radius >= pen.width()) return;
    // Cutting the rows first keeps a huge radius from costing more than the surface's height.
    const int64_t top = std::max<int64_t>(cy - radius, 0);
    const int64_t bottom = std::min<int64_t>(cy + radius, pen.height() - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t dy = y - cy;
        const int64_t outer = half_width(radius, dy);
        // Above and below the inner circle a row has no hole, and half_width must not be asked for
        // |dy| beyond its radius.
        if (inner < 0 || dy > inner || -dy > inner) {
            pen.span(cx - outer, cx + outer, y);
            continue;
        }
        // With radius 5 and inner 3, the middle row leaves out cx - 3 to cx + 3 and draws two
        // pixels on each side.
        const int64_t hole = half_width(inner, dy);
        pen.span(cx - outer, cx - hole - 1, y);
        pen.span(cx + hole + 1, cx + outer, y);
    }
}

struct Box {
    int64_t x, y, w, h;
};

// Pixel columns of row j of the ellipse inscribed in the box, sampled at pixel centres;
// false when the row holds no pixel centre.
bool ellipse_row(const Box& box, int64_t j, int64_t& left, int64_t& right) {
    const double a = static_cast<double>(box.w) / 2.0;
    const double b = static_cast<double>(box.h) / 2.0;
    const double dy = (static_cast<double>(j) + 0.5 - b) / b;
    const double t = 1.0 - dy * dy;
    if (t < 0.0) return false;
    const double half = a * std::sqrt(t);
    // Column i has its centre at i + 0.5, hence the half taken off before rounding inward. In a 4
    // x 4 box, row 0 has half = 1.32, giving columns 1 to 2.
    left = box.x + static_cast<int64_t>(std::ceil(a - half - 0.5));
    right = box.x + static_cast<int64_t>(std::floor(a + half - 0.5));
    return left <= right;
}

// The ellipse of `outer` less the ellipse of `inner` (none when inner is empty).
void ellipse_rows(const Pen& pen, const Box& outer, const Box& inner) {
    if (!pen.visible() || outer.w <= 0 || outer.h <= 0) return;
    if (outer.x >= pen.width() || outer.x + outer.w <= 0) return;
    const int64_t first = std::max<int64_t>(0, -outer.y);
    const int64_t last = std::min<int64_t>(outer.h, pen.height() - outer.y) - 1;
    const bool hollow = inner.w > 0 && inner.h > 0;
    for (int64_t j = first; j <= last; ++j) {
        int64_t left = 0, right = 0, hole_left = 0, hole_right = 0;
        if (!ellipse_row(outer, j, left, right)) continue;
        const int64_t y = outer.y + j;
        // The same surface row counted from the inner box's top; where the inner ellipse has no
        // pixels, the row is drawn whole.
        const int64_t inner_j = y - inner.y;
        if (hollow && inner_j >= 0 && inner_j < inner.h &&
            ellipse_row(inner, inner_j, hole_left, hole_right)) {
            pen.span(left, hole_left - 1, y);
            pen.span(hole_right + 1, right, y);
        } else {
            pen.span(left, right, y);
        }
    }
}

Box to_box(Rect r) { return {r.x, r.y, r.w, r.h}; }

void fill_box(const Pen& pen, const Box& b) {
    if (b.w <= 0 || b.h <= 0) return;
    const int64_t top = std::max<int64_t>(b.y, 0);
    const int64_t bottom = std::min<int64_t>(b.y + b.h, pen.height()) - 1;
    for (int64_t y = top; y <= bottom; ++y) pen.span(b.x, b.x + b.w - 1, y);
}

}  // namespace

// No blending here: even a fully transparent colour replaces the pixels.
void fill(Surface& s, Color c) {
    if (s.empty()) return;
    const uint32_t packed = pack(c);
    for (int y = 0; y < s.height(); ++y) std::fill_n(s.row(y), s.width(), packed);
}

void hline(Surface& s, int x0, int x1, int y, Color c, Blend blend) {
    if (x0 > x1) std::swap(x0, x1);
    Pen(s, c, blend).span(x0, x1, y);
}

void fill_rect(Surface& s, Rect r, Color c, Blend blend) { fill_box(Pen(s, c, blend), to_box(r)); }

void rect(Surface& s, Rect r, Color c, int width) {
    if (width <= 0) return;
    const Pen pen(s, c, Blend::Normal);
    const Box b = to_box(r);
    const int64_t w = width;
    // Once opposite sides meet there is no interior left, and separate bands would overlap.
    if (2 * w >= std::min(b.w, b.h)) {
        fill_box(pen, b);
        return;
    }
    fill_box(pen, {b.x, b.y, b.w, w});
    fill_box(pen, {b.x, b.y + b.h - w, b.w, w});
    // The sides run only between the top and bottom bands, so a translucent colour is not laid
    // twice on the corners.
    fill_box(pen, {b.x, b.y + w, w, b.h - 2 * w});
    fill_box(pen, {b.x + b.w - w, b.y + w, w, b.h - 2 * w});
}

void fill_circle(Surface& s, int cx, int cy, int radius, Color c, Blend blend) {
    disc_rows(Pen(s, c, blend), cx, cy, radius, -1);
}

void circle(Surface& s, int cx, int cy, int radius, Color c, int width, Blend blend) {
    if (width <= 0) return;
    // Radius 5 and width 2 give inner 3. A full-width ring needs -1, since inner 0 would leave the
    // centre pixel undrawn.
    const int64_t inner = width >= radius ? -1 : int64_t{radius} - width;
    disc_rows(Pen(s, c, blend), cx, cy, radius, inner);
}

void fill_ellipse(Surface& s, Rect box, Color c, Blend blend) {
    ellipse_rows(Pen(s, c, blend), to_box(box), Box{0, 0, 0, 0});
}

void ellipse(Surface& s, Rect box, Color c, int width, Blend blend) {
    if (width <= 0) return;
    const Box outer = to_box(box);
    const int64_t w = width;
    // A width that uses up the box makes the inner size zero or negative, which ellipse_rows takes
    // as no hole: a 10 x 6 box with width 3 is filled.
    ellipse_rows(Pen(s, c, blend), outer, Box{outer.x + w, outer.y + w, outer.w - 2 * w, outer.h - 2 * w});
}

}  // namespace astravex
