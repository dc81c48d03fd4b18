#pragma once
#include <cstdint>
#include <vector>

#include "platform/surface.hpp"

namespace astravex {

// A bit per pixel, stored as rows of 64-bit words, for exact-shape collision tests.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height, bool filled = false);
    // Bits set where the surface's alpha is above `threshold`.
    static Mask from_surface(const Surface& s, int threshold = 127);

    int width() const { return width_; }
    int height() const { return height_; }
    bool get(int x, int y) const;  // false outside
    void set(int x, int y, bool on = true);
    int count() const;

    // Whether any set bit of `other`, placed with its top-left at (offset_x, offset_y)
    // relative to this mask, lies on a set bit of this mask.
    bool overlap(const Mask& other, int offset_x, int offset_y) const;

    // The set bits painted in `color` on a transparent surface of the mask's size.
    Surface to_surface(Color color) const;

private:
    int width_ = 0;
    int height_ = 0;
    int words_per_row_ = 0;
    std::vector<uint64_t> bits_;
};

}  // namespace astravex
