/*
 * Stores a pixel grid as bits, pixel x of a row in bit x % 64 of word x / 64, so that two shapes
 * can be compared up to 64 pixels per AND. Filling and setting both keep the unused bits of a
 * row's last word clear, and counting and overlapping rely on that.
 */
#include "platform/mask.hpp"

#include <algorithm>
#include <bit>

namespace astravex {
namespace {

constexpr int WORD_BITS = 64;

// Bits start .. start + 63 of a row as one word (bit i = pixel start + i), zero where
// the window leaves the row.
uint64_t window(const uint64_t* row, int words, int64_t start) {
    // Division rounds down, also below zero: start -10 gives q = -1 and r = 54, so the row's pixel
    // 0 lands on bit 10.
    const int64_t q = start >= 0 ? start / WORD_BITS : -((-start + WORD_BITS - 1) / WORD_BITS);
    const auto r = static_cast<int>(start - q * WORD_BITS);
    auto word = [&](int64_t i) { return i >= 0 && i < words ? row[i] : uint64_t{0}; };
    const uint64_t low = word(q) >> r;
    // A shift by 64 is undefined, so an aligned start takes the low word alone.
    const uint64_t high = r == 0 ? 0 : word(q + 1) << (WORD_BITS - r);
    return low | high;
}

}  // namespace

Mask::Mask(int width, int height, bool filled)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      words_per_row_((width_ + WORD_BITS - 1) / WORD_BITS) {
    bits_.assign(static_cast<size_t>(words_per_row_) * static_cast<size_t>(height_), 0);
    if (!filled || width_ == 0) return;
    // Bits past the width stay clear, so that counting and overlapping never see them.
    const int tail = width_ % WORD_BITS;
    // Width 70 leaves a tail of 6 and a last word of 63; with no tail the formula would give 0, so
    // a full word is chosen.
    const uint64_t last = tail == 0 ? ~uint64_t{0} : (uint64_t{1} << tail) - 1;
    for (int y = 0; y < height_; ++y) {
        uint64_t* row = &bits_[static_cast<size_t>(y) * static_cast<size_t>(words_per_row_)];
        std::fill(row, row + words_per_row_ - 1, ~uint64_t{0});
        row[words_per_row_ - 1] = last;
    }
}

Mask Mask::from_surface(const Surface& s, int threshold) {
    Mask m(s.width(), s.height());
    for (int y = 0; y < s.height(); ++y) {
        const uint32_t* row = s.row(y);
        for (int x = 0; x < s.width(); ++x)
            if (static_cast<int>(row[x] >> 24) > threshold) m.set(x, y);
    }
    return m;
}

bool Mask::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const uint64_t word = bits_[static_cast<size_t>(y * words_per_row_ + x / WORD_BITS)];
    return ((word >> (x % WORD_BITS)) & 1) != 0;
}

void Mask::set(int x, int y, bool on) {
    // Ignoring outside pixels also protects the clear bits past the width.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint64_t& word = bits_[static_cast<size_t>(y * words_per_row_ + x / WORD_BITS)];
    const uint64_t bit = uint64_t{1} << (x % WORD_BITS);
    word = on ? (word | bit) : (word & ~bit);
}

int Mask::count() const {
    int n = 0;
    for (uint64_t word : bits_) n += std::popcount(word);
    return n;
}

bool Mask::overlap(const Mask& other, int offset_x, int offset_y) const {
    const int64_t top = std::max<int64_t>(0, offset_y);
    const int64_t bottom = std::min<int64_t>(height_, int64_t{offset_y} + other.height_);
    const int64_t left = std::max<int64_t>(0, offset_x);
    const int64_t right = std::min<int64_t>(width_, int64_t{offset_x} + other.width_);
    // Empty masks leave here too, before any row is addressed.
    if (top >= bottom || left >= right) return false;
    // Whole words suffice at the edges, since bits outside either mask read as zero. With offset_x
    // 70, width 100 and a 20-wide other, only word 1 is tested; its window starts at -6, putting
    // the other's pixel 0 on bit 6, which is pixel 70 here.
    const int64_t first_word = left / WORD_BITS, last_word = (right - 1) / WORD_BITS;
    for (int64_t y = top; y < bottom; ++y) {
        const uint64_t* mine = &bits_[static_cast<size_t>(y * words_per_row_)];
        const uint64_t* theirs = &other.bits_[static_cast<size_t>((y - offset_y) * other.words_per_row_)];
        for (int64_t k = first_word; k <= last_word; ++k)
            if ((mine[k] & window(theirs, other.words_per_row_, k * WORD_BITS - offset_x)) != 0) return true;
    }
    return false;
}

Surface Mask::to_surface(Color color) const {
    Surface out(width_, height_);
    if (out.empty()) return out;
    const uint32_t packed = pack(color);
    for (int y = 0; y < height_; ++y) {
        uint32_t* row = out.row(y);
        for (int x = 0; x < width_; ++x)
            if (get(x, y)) row[x] = packed;
    }
    return out;
}

}  // namespace astravex
