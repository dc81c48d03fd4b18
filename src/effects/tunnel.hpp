#pragma once
#include "core/constants.hpp"
#include "effects/sky_detail.hpp"

namespace astravex {

// Where a point of the fly-through tunnel lands on the canvas. Tunnel units are centred
// on the canvas centre and divided by depth, so stars spread outward as they approach.
struct TunnelPoint {
    int x, y;

    bool on_canvas() const { return detail::on_canvas(x, y); }
};

inline TunnelPoint project_tunnel(double x, double y, double z) {
    constexpr double HALF_W = REF_WIDTH / 2, HALF_H = REF_HEIGHT / 2;
    return {static_cast<int>(x / z * HALF_W + HALF_W), static_cast<int>(y / z * HALF_H + HALF_H)};
}

}  // namespace astravex
