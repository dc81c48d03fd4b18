#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/surface.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace astravex {

// The window and the per-frame upload of the canvas into it.
class Display {
public:
    // Opens a full-screen window at the desktop's size; null (with the reason) on failure.
    static std::unique_ptr<Display> open(const std::string& caption, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void set_fullscreen();
    void set_windowed(int width, int height);  // resizable
    std::pair<int, int> size() const;          // the size the window actually has
    void set_icon(const Surface& icon);

    // Uploads the canvas and copies it, smoothly scaled to width x height, with its
    // top-left corner at (dx, dy). The window is not cleared first.
    void present(const Surface& canvas, int width, int height, int dx, int dy);

private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace astravex
