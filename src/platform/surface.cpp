/*
 * Keeps pixels in an SDL surface that is in ARGB8888 from construction on, so the code that reads
 * or compares them can treat each one as a single 32-bit word. Width and height are set only once
 * a buffer exists; a failed creation or conversion leaves an empty surface of size 0 by 0. Loading
 * a picture hands the decoded SDL surface to the adopting constructor, which keeps or converts it.
 */
#include "platform/surface.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <utility>

namespace astravex {

Surface::Surface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) return;
    width_ = width;
    height_ = height;
    // Blits go through our own loops; SDL's blend mode would only get in the way of Copy.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_FillRect(surface_, nullptr, 0);
}

Surface::Surface(SDL_Surface* adopt) {
    if (adopt == nullptr) return;
    if (adopt->format->format == SDL_PIXELFORMAT_ARGB8888) {
        surface_ = adopt;
    } else {
        surface_ = SDL_ConvertSurfaceFormat(adopt, SDL_PIXELFORMAT_ARGB8888, 0);
        // The converted surface is a separate buffer, so the adopted one is freed here even when
        // the conversion failed; the size below must therefore come from surface_, not from adopt.
        SDL_FreeSurface(adopt);
        if (surface_ == nullptr) return;
    }
    width_ = surface_->w;
    height_ = surface_->h;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
}

Surface::~Surface() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      opacity_(std::exchange(other.opacity_, 255)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without this test, assigning a surface to itself would free the buffer it goes on to keep.
    if (this != &other) {
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        opacity_ = std::exchange(other.opacity_, 255);
    }
    return *this;
}

Surface Surface::clone() const {
    Surface copy(width_, height_);
    if (copy.empty()) return copy;
    // Row by row, because each surface has its own pitch and may pad its rows.
    for (int y = 0; y < height_; ++y)
        std::memcpy(copy.row(y), row(y), static_cast<size_t>(width_) * sizeof(uint32_t));
    copy.opacity_ = opacity_;
    return copy;
}

bool same_pixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.empty() != b.empty()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.width()) * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

uint32_t* Surface::row(int y) {
    // The pitch counts bytes, so the offset is added before the cast to words. Nothing is checked
    // here: an empty surface has no pixels to point to.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

const uint32_t* Surface::row(int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                             y * surface_->pitch);
}

Color Surface::get_at(int x, int y) const {
    // On an empty surface width_ is 0, so every position returns here before row() is reached.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    return unpack(row(y)[x]);
}

void Surface::set_at(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = pack(c);
}

void Surface::set_opacity(int opacity) { opacity_ = static_cast<uint8_t>(clamp_channel(opacity)); }

std::optional<Surface> load_image(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        if (error != nullptr) *error = IMG_GetError();
        return std::nullopt;
    }
    Surface picture(loaded);
    // Decoding worked, so an empty picture means the conversion failed; the constructor has
    // already freed `loaded`.
    if (picture.empty()) {
        if (error != nullptr) *error = SDL_GetError();
        return std::nullopt;
    }
    return picture;
}

}  // namespace astravex
