#pragma once
#include <span>

#include "core/geometry.hpp"
#include "platform/surface.hpp"

namespace astravex {

// How a shape's pixels meet the surface:
//  Normal — an opaque colour overwrites; a colour with alpha below 255 is laid "over"
//           the pixel (on a transparent surface this stores the colour with its alpha).
//  Add    — red, green and blue (weighted by the colour's alpha) are added, clipped at
//           255; the surface's alpha is kept.
enum class Blend { Normal, Add };

// The one way a real coordinate or size becomes the int the drawing calls take: truncated
// toward zero, with huge and infinite values held to +-PX_LIMIT (far outside any surface,
// yet small enough that a few of them can be added without overflow) and NaN sent to
// -PX_LIMIT, where a position is clipped away and a size draws nothing.
inline constexpr int PX_LIMIT = 1 << 24;
inline int px(double v) {
    if (!(v > -PX_LIMIT)) return -PX_LIMIT;
    if (v >= PX_LIMIT) return PX_LIMIT;
    return static_cast<int>(v);
}

// Every primitive clips to the surface and draws nothing for non-positive sizes.
// Coordinates given as reals are truncated toward negative infinity to pixels.

// The packed pixel dst with c laid over it, as every translucent span lays its colour.
uint32_t over_pixel(uint32_t dst, Color c);

void fill(Surface& s, Color c);  // whole surface, written as is (alpha included)
void hline(Surface& s, int x0, int x1, int y, Color c, Blend blend = Blend::Normal);  // x0..x1 inclusive
void fill_rect(Surface& s, Rect r, Color c, Blend blend = Blend::Normal);
void rect(Surface& s, Rect r, Color c, int width);  // outline growing inward

void fill_circle(Surface& s, int cx, int cy, int radius, Color c, Blend blend = Blend::Normal);
// A ring of `width` pixels growing inward from `radius` (width >= radius fills it).
void circle(Surface& s, int cx, int cy, int radius, Color c, int width, Blend blend = Blend::Normal);

void fill_ellipse(Surface& s, Rect box, Color c, Blend blend = Blend::Normal);
void ellipse(Surface& s, Rect box, Color c, int width, Blend blend = Blend::Normal);

void line(Surface& s, Vec2 a, Vec2 b, Color c, int width = 1, Blend blend = Blend::Normal);
void aaline(Surface& s, Vec2 a, Vec2 b, Color c);  // one pixel wide, anti-aliased

void fill_polygon(Surface& s, std::span<const Vec2> points, Color c, Blend blend = Blend::Normal);
// Closed outline: every edge, the last back to the first, as a line of `width`.
void polygon(Surface& s, std::span<const Vec2> points, Color c, int width, Blend blend = Blend::Normal);
// Open outline through the points in order.
void polyline(Surface& s, std::span<const Vec2> points, Color c, int width, Blend blend = Blend::Normal);

}  // namespace astravex
