#pragma once
#include <cstdint>

namespace astravex {

// An RGBA colour; alpha 255 is opaque. Components are stored as bytes, so callers
// clamp before constructing when their arithmetic can leave 0..255.
struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : r(static_cast<uint8_t>(red)),
          g(static_cast<uint8_t>(green)),
          b(static_cast<uint8_t>(blue)),
          a(static_cast<uint8_t>(alpha)) {}

    constexpr Color with_alpha(int alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Clamps an integer channel value into 0..255.
constexpr int clamp_channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Each channel times f, truncated toward zero and clamped; alpha is kept.
constexpr Color scale_color(Color c, double f) {
    return {clamp_channel(static_cast<int>(c.r * f)), clamp_channel(static_cast<int>(c.g * f)),
            clamp_channel(static_cast<int>(c.b * f)), c.a};
}

}  // namespace astravex
