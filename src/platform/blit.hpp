#pragma once
#include "core/color.hpp"
#include "platform/surface.hpp"

namespace astravex {

// Alpha    — src laid over dst by its per-pixel alpha times its whole-surface opacity.
// Add      — src red, green and blue, weighted by that alpha, added to dst and clipped at 255.
// Multiply — dst channels multiplied by src channels / 255.
// Copy     — src pixels written as they are (alpha included).
enum class BlitMode { Alpha, Add, Multiply, Copy };

// Draws src with its top-left corner at (x, y), clipped to dst.
void blit(Surface& dst, const Surface& src, int x, int y, BlitMode mode = BlitMode::Alpha);

// Lays src over dst like an Alpha blit at `opacity`, with every source pixel's red, green
// and blue taken from `ink` (its alpha kept): one rendering of a text serves every colour.
void blit_inked(Surface& dst, const Surface& src, int x, int y, Color ink, int opacity);

}  // namespace astravex
