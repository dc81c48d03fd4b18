#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.hpp"

namespace astravex {

// 32-bit pixels in the canvas's layout that someone else owns, such as a window's surface.
struct PixelRows {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;  // pixels from the start of one row to the start of the next
};

// The vector instructions a scaler uses; `Widest` is the best this processor has.
enum class ScalerLanes { Widest, Sse2, Portable };

// Scales the canvas smoothly (bilinear, pixel centres at .5, the edge pixels repeated
// outwards) to the whole of a target, writing it straight into the target at the camera's
// shake offset, in one pass: each source row is filtered across once, into a row of the
// target's width, and that row serves every target row that blends from it. Where the
// offset uncovers the target, the target is black. The tables and rows it keeps are
// rebuilt only when a size changes.
class ScreenScaler {
public:
    explicit ScreenScaler(ScalerLanes lanes = ScalerLanes::Widest);
    void scale(const Surface& canvas, PixelRows target, int dx, int dy);

    // Where a position falls between two source pixels: the first one, and the second
    // one's share in 128ths (the first one's is the rest).
    struct Tap {
        int index = 0;
        int weight = 0;
    };
    // Eight columns whose source pixels all lie within eight pixels from `base`, and their
    // weights in the order the byte unpacking takes them (columns 0 1 4 5, then 2 3 6 7).
    struct Group {
        int32_t base = 0;
        int32_t offsets[8] = {};
        uint64_t low[4] = {}, high[4] = {};
    };

private:
    // Source row `y` filtered across over the scaled columns [from, to).
    const uint32_t* across(const Surface& canvas, int y, int from, int to);
    void down(const uint32_t* top, const uint32_t* bottom, int weight, uint32_t* out, int count) const;
    void prepare(const Surface& canvas, PixelRows target);
    void prepare_groups();

    ScalerLanes lanes_;
    int source_width_ = 0, source_height_ = 0, width_ = 0, height_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<uint64_t> column_weights_;  // per column, (128 - weight, weight) in each channel's byte pair
    std::vector<Group> groups_;             // empty unless every group of columns fits (the canvas widened)
    struct Filtered {
        int source_row = -1;
        std::vector<uint32_t> pixels;
    };
    Filtered filtered_[2];
    int last_filled_ = 0;
};

}  // namespace astravex
