#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen_scaler.hpp"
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

    // Each says why and answers false when the window could not switch.
    bool set_fullscreen();
    bool set_windowed(int width, int height);  // resizable
#ifdef __EMSCRIPTEN__
    bool fullscreen() const;  // the page's own state: the browser leaves full screen by itself on Escape
#endif
    std::pair<int, int> size() const;  // the size the window actually has
    void set_icon(const Surface& icon);

    // Shows the canvas scaled to width x height (smoothly unless that is 1:1) with its
    // top-left corner at (dx, dy), black where that uncovers the window. A page shows the
    // canvas at its own size and leaves the scaling to the page's style.
    void present(const Surface& canvas, int width, int height, int dx, int dy);
#ifndef __EMSCRIPTEN__
    // What the window shows now, read back opaque at the window's size (for tests).
    Surface shown() const;
#endif

private:
    Display() = default;
    void cover_screen(int desktop_width, int desktop_height);
    bool open_presenter();  // false, with SDL's reason, when nothing can show the frames
    bool present_straight(const Surface& canvas, int width, int height, int dx, int dy);
    bool upload(const Surface& canvas);
    bool report_present_failure(const char* what);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool present_failed_ = false;
    bool software_ = false;  // the renderer draws on the CPU into the window's surface
    ScreenScaler scaler_;    // the canvas to the window's surface when it is software's
#ifdef __EMSCRIPTEN__
    std::vector<uint32_t> page_pixels_;  // the frame as the page's canvas takes it (display_web.cpp)
#endif
};

}  // namespace astravex
