#pragma once
#include <cstdint>
#include <utility>

#include "platform/surface.hpp"

namespace astravex {

// A darkening laid over a whole frame, pixel by pixel: pixel (x, y) keeps factors[y * width + x]
// / 65536 of each of its red, green and blue, `passes` times over, each pass rounded as a pass
// of its own would be. The factors are even: the page's vector path multiplies by their halves.
// Row y changes only within [spans[y].first, spans[y].second); its factors outside keep
// everything. Alpha is left as it is. The tables belong to whoever made the shade.
struct Shade {
    const uint16_t* factors = nullptr;
    const std::pair<int, int>* spans = nullptr;
    int width = 0, height = 0;
    int passes = 0;
};

// A factor from here up keeps every byte level as it is, however many passes:
// c * k / 65536 rounds back to c for every c up to 255.
constexpr uint16_t SHADE_KEEPS_ALL_FROM = 65408;

// Lays the shade on the surface's pixels where they lie.
void lay_shade(Surface& surface, const Shade& shade);

// Writes the surface, shaded, to `to` (width x height words, rows unpadded) as the page's
// canvas takes its pixels: the bytes red, green, blue and an opaque 255. The surface itself
// is left as it is.
void shade_to_rgba(const Surface& surface, const Shade& shade, uint32_t* to);

}  // namespace astravex
