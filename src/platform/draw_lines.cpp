#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/draw.hpp"
#include "platform/pen.hpp"

namespace astravex {
namespace {

using detail::Pen;

// Segments are cut to the surface grown by this many pixels before they are walked, so
// a line to a far-away point costs no more than one across the screen.
constexpr double CLIP_MARGIN = 2.0;

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Liang-Barsky: cuts a..b to the box; false when nothing of it is inside.
bool clip_segment(Vec2& a, Vec2& b, double x_min, double y_min, double x_max, double y_max) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    auto keep = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!keep(-dx, a.x - x_min) || !keep(dx, x_max - a.x) || !keep(-dy, a.y - y_min) ||
        !keep(dy, y_max - a.y))
        return false;
    const Vec2 start = a;
    a = {start.x + t0 * dx, start.y + t0 * dy};
    b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

bool clip_to_pen(const Pen& pen, Vec2& a, Vec2& b, double margin) {
    if (!finite(a) || !finite(b)) return false;
    return clip_segment(a, b, -margin, -margin, pen.width() + margin, pen.height() + margin);
}

// Bresenham, handing each row's run of pixels to the pen as one span.
void thin_line(const Pen& pen, Vec2 a, Vec2 b) {
    if (!clip_to_pen(pen, a, b, CLIP_MARGIN)) return;
    auto x = static_cast<int64_t>(std::floor(a.x)), y = static_cast<int64_t>(std::floor(a.y));
    const auto x_end = static_cast<int64_t>(std::floor(b.x)), y_end = static_cast<int64_t>(std::floor(b.y));
    const int64_t dx = std::abs(x_end - x), dy = -std::abs(y_end - y);
    const int64_t step_x = x < x_end ? 1 : -1, step_y = y < y_end ? 1 : -1;
    int64_t err = dx + dy;
    int64_t run_from = x, run_to = x, run_y = y;
    while (x != x_end || y != y_end) {
        const int64_t twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            x += step_x;
        }
        if (twice <= dx) {
            err += dx;
            y += step_y;
        }
        if (y == run_y) {
            run_from = std::min(run_from, x);
            run_to = std::max(run_to, x);
        } else {
            pen.span(run_from, run_to, run_y);
            run_from = run_to = x;
            run_y = y;
        }
    }
    pen.span(run_from, run_to, run_y);
}

// First pixel column whose centre is at or right of x, kept near the surface so that
// wild coordinates convert safely.
int64_t column_from(double x, int width) {
    x = std::ceil(x - 0.5);
    if (!(x > -1.0)) return -1;
    return x > width ? width : static_cast<int64_t>(x);
}

struct Edge {
    double y_top, y_bottom, x_top, slope;
};

// Scanline fill by the even-odd rule, sampling pixel centres.
void fill_points(const Pen& pen, std::span<const Vec2> points) {
    if (points.size() < 3 || !pen.visible()) return;
    static thread_local std::vector<Edge> edges;
    static thread_local std::vector<double> crossings;
    edges.clear();
    double y_min = points[0].y, y_max = points[0].y;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % points.size()];
        if (!finite(p)) return;
        y_min = std::min(y_min, p.y);
        y_max = std::max(y_max, p.y);
        if (p.y == q.y) continue;
        const Vec2 top = p.y < q.y ? p : q, bottom = p.y < q.y ? q : p;
        edges.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)});
    }
    const double first = std::max(0.0, std::ceil(y_min - 0.5));
    const double last = std::min(static_cast<double>(pen.height() - 1), std::ceil(y_max - 0.5) - 1.0);
    for (auto y = static_cast<int64_t>(first); y <= static_cast<int64_t>(last); ++y) {
        const double centre = static_cast<double>(y) + 0.5;
        crossings.clear();
        for (const Edge& e : edges)
            if (centre >= e.y_top && centre < e.y_bottom)
                crossings.push_back(e.x_top + (centre - e.y_top) * e.slope);
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            pen.span(column_from(crossings[i], pen.width()), column_from(crossings[i + 1], pen.width()) - 1,
                     y);
    }
}

// A band `width` pixels across around the segment between the two pixel centres,
// reaching half a pixel past each end so its length matches a thin line's.
void thick_line(const Pen& pen, Vec2 a, Vec2 b, int width) {
    if (!clip_to_pen(pen, a, b, width + CLIP_MARGIN)) return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double ux = length > 0.0 ? dx / length : 1.0, uy = length > 0.0 ? dy / length : 0.0;
    const double half = width / 2.0;
    const double nx = -uy * half, ny = ux * half, ex = ux * 0.5, ey = uy * 0.5;
    a = {a.x + 0.5 - ex, a.y + 0.5 - ey};
    b = {b.x + 0.5 + ex, b.y + 0.5 + ey};
    const Vec2 band[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    fill_points(pen, band);
}

void pen_line(const Pen& pen, Vec2 a, Vec2 b, int width) {
    if (width <= 0 || !pen.visible()) return;
    if (width == 1)
        thin_line(pen, a, b);
    else
        thick_line(pen, a, b, width);
}

double fraction(double v) { return v - std::floor(v); }

}  // namespace

void line(Surface& s, Vec2 a, Vec2 b, Color c, int width, Blend blend) {
    pen_line(Pen(s, c, blend), a, b, width);
}

// Xiaolin Wu's line: each column (or row, when steep) shares the colour between the two
// pixels nearest the true line in proportion to their distance.
void aaline(Surface& s, Vec2 a, Vec2 b, Color c) {
    if (s.empty() || c.a == 0) return;
    if (!clip_to_pen(Pen(s, c, Blend::Normal), a, b, CLIP_MARGIN)) return;
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (steep) {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
    }
    if (a.x > b.x) std::swap(a, b);
    auto plot = [&](double major, double minor, double coverage) {
        const int alpha = static_cast<int>(std::lround(c.a * std::clamp(coverage, 0.0, 1.0)));
        const auto u = static_cast<int64_t>(major), v = static_cast<int64_t>(minor);
        const Pen pen(s, c.with_alpha(alpha), Blend::Normal);
        if (steep)
            pen.span(v, v, u);
        else
            pen.span(u, u, v);
    };
    const double gradient = b.x == a.x ? 1.0 : (b.y - a.y) / (b.x - a.x);
    auto end_point = [&](Vec2 p, double gap) {
        const double x = std::round(p.x);
        const double y = p.y + gradient * (x - p.x);
        plot(x, std::floor(y), (1.0 - fraction(y)) * gap);
        plot(x, std::floor(y) + 1.0, fraction(y) * gap);
        return x;
    };
    const double first = end_point(a, 1.0 - fraction(a.x + 0.5));
    const double last = end_point(b, fraction(b.x + 0.5));
    double y = a.y + gradient * (first - a.x) + gradient;
    for (double x = first + 1.0; x < last; x += 1.0, y += gradient) {
        plot(x, std::floor(y), 1.0 - fraction(y));
        plot(x, std::floor(y) + 1.0, fraction(y));
    }
}

void fill_polygon(Surface& s, std::span<const Vec2> points, Color c, Blend blend) {
    fill_points(Pen(s, c, blend), points);
}

void polyline(Surface& s, std::span<const Vec2> points, Color c, int width, Blend blend) {
    const Pen pen(s, c, blend);
    for (size_t i = 0; i + 1 < points.size(); ++i) pen_line(pen, points[i], points[i + 1], width);
}

void polygon(Surface& s, std::span<const Vec2> points, Color c, int width, Blend blend) {
    polyline(s, points, c, width, blend);
    // Two points make one segment; closing it would draw it twice.
    if (points.size() > 2) pen_line(Pen(s, c, blend), points.back(), points.front(), width);
}

}  // namespace astravex
