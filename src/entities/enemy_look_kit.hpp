#pragma once
#include <cmath>
#include <numbers>

#include "core/color.hpp"
#include "platform/draw.hpp"

// Small pieces the enemy looks are built from: colour arithmetic, polar points, and the
// dots, spokes, rings and dashed rings that most forms repeat with their own numbers.
namespace astravex::enemy_look {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double TAU = 2 * std::numbers::pi;

// Each component plus n, capped at 255.
constexpr Color brighten(Color c, int n) {
    return {clamp_channel(c.r + n), clamp_channel(c.g + n), clamp_channel(c.b + n)};
}
constexpr Color halve(Color c) { return {c.r / 2, c.g / 2, c.b / 2}; }
constexpr Color three_quarters(Color c) { return {c.r * 3 / 4, c.g * 3 / 4, c.b * 3 / 4}; }

// Whole pixels, truncated toward zero like every centre and radius of these forms.
inline int pixel(double v) { return static_cast<int>(v); }

inline Vec2 polar(double cx, double cy, double angle_rad, double radius) {
    return {cx + radius * std::cos(angle_rad), cy + radius * std::sin(angle_rad)};
}

inline void dot(Surface& screen, Vec2 at, int radius, Color c) {
    fill_circle(screen, pixel(at.x), pixel(at.y), radius, c);
}

inline void ring(Surface& screen, double cx, double cy, int radius, Color c, int width) {
    circle(screen, pixel(cx), pixel(cy), radius, c, width);
}

// A line along the ray at `angle_rad` from radius r0 out to r1.
inline void spoke(Surface& screen, double cx, double cy, double angle_rad, double r0, double r1, Color c,
                  int width) {
    line(screen, polar(cx, cy, angle_rad, r0), polar(cx, cy, angle_rad, r1), c, width);
}

// A circle of `segments` chords, turned by `phase` radians, drawing chord i only when
// keep(i) holds.
template <class Keep>
void dashed_ring(Surface& screen, double cx, double cy, double radius, int segments, double phase, Color c,
                 int width, Keep keep) {
    for (int i = 0; i < segments; ++i) {
        if (!keep(i)) continue;
        const double a0 = TAU * i / segments + phase;
        const double a1 = TAU * (i + 1) / segments + phase;
        line(screen, polar(cx, cy, a0, radius), polar(cx, cy, a1, radius), c, width);
    }
}

}  // namespace astravex::enemy_look
