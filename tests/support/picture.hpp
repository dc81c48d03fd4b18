#pragma once
#include "platform/draw.hpp"
#include "platform/surface.hpp"

namespace astravex::testing {

// The bounding box of every pixel that is not black, or an empty box when all are:
// where a drawing really landed on a black canvas.
Rect painted_box(const Surface& s);

}  // namespace astravex::testing
