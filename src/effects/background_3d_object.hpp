#pragma once
#include <array>
#include <string>

#include "platform/surface.hpp"

namespace astravex {

// A slowly tumbling wire-frame solid seen in perspective: "cube", "diamond" (an
// octahedron) or, for any other kind, a tetrahedron. In play mode it drifts right to left
// and comes in again beyond the right edge; otherwise it only tumbles in place.
class Background3DObject {
public:
    explicit Background3DObject(std::string obj_type = "cube");

    void reset(bool is_gameplay = false);
    void update(double dt, bool is_gameplay = false);
    void draw(Surface& surface, double beat_factor = 0) const;

    std::string obj_type;
    // Declared in the order reset draws their random values; replays rely on it.
    double x = 0, y = 0, z = 1;
    std::array<double, 3> angle{};           // radians about the x, y and z axes
    std::array<double, 3> rotation_speed{};  // radians per second
    double size = 0;                         // half-edge before perspective
};

}  // namespace astravex
