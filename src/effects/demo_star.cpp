#include "effects/demo_star.hpp"

#include <algorithm>

#include "effects/tunnel.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace astravex {

namespace {
constexpr double NEAREST_DEPTH = 1;
constexpr double MAX_WIDTH = 3;  // reached only at the viewer; a streak is 1 or 2 wide in practice
}  // namespace

DemoStar::DemoStar(Color color_) : color(color_) { reset(); }

void DemoStar::reset() {
    x = rand_real(-REF_WIDTH / 2, REF_WIDTH / 2);
    y = rand_real(-REF_HEIGHT / 2, REF_HEIGHT / 2);
    z = rand_real(NEAREST_DEPTH, FAR_DEPTH);
    pz = z;
}

void DemoStar::update(double speed, double dt) {
    pz = z;
    z -= speed * dt;
    if (z < NEAREST_DEPTH) {
        reset();
        z = pz = FAR_DEPTH;  // a star that passed the viewer comes back at the far end
    }
}

void DemoStar::draw(Surface& surface) const {
    const TunnelPoint s = project_tunnel(x, y, z);
    const TunnelPoint p = project_tunnel(x, y, pz);
    const int width = std::max(1, static_cast<int>((FAR_DEPTH - z) / FAR_DEPTH * MAX_WIDTH));
    if (s.on_canvas()) {
        line(surface, {double(p.x), double(p.y)}, {double(s.x), double(s.y)}, color, width);
        fill_circle(surface, s.x, s.y, width, color);
    }
}

}  // namespace astravex
