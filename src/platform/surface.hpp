#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/color.hpp"

struct SDL_Surface;

namespace astravex {

// Owner of a 32-bit ARGB8888 pixel buffer with per-pixel alpha and a whole-surface
// opacity (applied on top of the per-pixel alpha when the surface is blitted).
// A default-constructed Surface is empty: drawing on it or blitting it does nothing.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height);        // fully transparent (0, 0, 0, 0)
    explicit Surface(SDL_Surface* adopt);  // takes ownership, converting to ARGB8888
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Surface clone() const;

    bool empty() const { return surface_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Row y as packed 0xAARRGGBB words; y must be inside the surface.
    uint32_t* row(int y);
    const uint32_t* row(int y) const;

    // Reading outside the surface answers transparent black.
    Color get_at(int x, int y) const;
    // Writes the colour as is (no blending); outside the surface does nothing.
    void set_at(int x, int y, Color c);

    uint8_t opacity() const { return opacity_; }
    void set_opacity(int opacity);

    SDL_Surface* sdl() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint8_t opacity_ = 255;
};

// Packing helpers for the ARGB8888 layout.
constexpr uint32_t pack(Color c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}
constexpr Color unpack(uint32_t p) {
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

// Whether both hold the same size and the same pixels (opacity aside).
bool same_pixels(const Surface& a, const Surface& b);

// Loads a picture file (PNG) with its alpha. On failure answers nothing and, when
// `error` is given, stores the reason there.
std::optional<Surface> load_image(const std::string& path, std::string* error = nullptr);

}  // namespace astravex
