#pragma once
#include "platform/surface.hpp"

namespace astravex {

Surface scale(const Surface& src, int width, int height);         // nearest neighbour
Surface smooth_scale(const Surface& src, int width, int height);  // filtered
// Rotation by `degrees` counter-clockwise about the centre; the result grows to hold
// the whole rotated picture, the uncovered corners transparent.
Surface rotate(const Surface& src, double degrees);
// rotate(scale(src, width, height), degrees), without building the scaled picture.
Surface rotate_scaled(const Surface& src, int width, int height, double degrees);

}  // namespace astravex
