#include "effects/trail_effect.hpp"

#include <algorithm>

namespace astravex {

void TrailEffect::add_point(double x, double y) {
    points.push_back({x, y});
    while (static_cast<int>(points.size()) > max_length) points.pop_front();
}

void TrailEffect::draw(Surface& screen, Color color, int width) const {
    const int n = static_cast<int>(points.size());
    // Older segments are dimmer and thinner; the newest reaches (n - 1) / n.
    for (int i = 0; i + 1 < n; ++i) {
        const double f = static_cast<double>(i + 1) / n;
        const int segment_width = std::max(1, static_cast<int>(width * f));
        line(screen, points[i], points[i + 1], scale_color(color, f), segment_width);
    }
}

}  // namespace astravex
