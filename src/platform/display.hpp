#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen_scaler.hpp"
#include "platform/shade.hpp"
#include "platform/surface.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace astravex {

// What draws the frames into the window, and how an attempt at OpenGL went.
enum class Presenter { OpenGl, Software };
enum class GlStart { Failed, OnGpu, OnCpu };

// OpenGL where a GPU draws it. Where OpenGL could only rasterise on the CPU, every frame would
// cost a texture upload and a textured quad drawn there, more than our scaler's copies into
// the window's surface; without any graphics device it is not even tried, since starting it
// costs about 0.4 s for nothing. `try_gl` is called at most once. `take_gl_on_the_cpu` is the
// tests' way onto the OpenGL path on machines without a GPU.
Presenter choose_presenter(bool gpu_device, bool take_gl_on_the_cpu, const std::function<GlStart()>& try_gl);

// The window and the per-frame upload of the canvas into it.
class Display {
public:
    // Opens a full-screen window at the desktop's size; null (with the reason) on failure.
    static std::unique_ptr<Display> open(const std::string& caption, std::string* error);
#ifndef __EMSCRIPTEN__
    // For tests only (the game never calls it): the displays opened from now on take OpenGL
    // even on a CPU rasteriser, such as Mesa's llvmpipe under Xvfb.
    static void take_gl_on_the_cpu(bool take);
#endif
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

    // Shows the canvas with the shade laid on it, scaled to width x height (smoothly unless
    // that is 1:1) with its top-left corner at (dx, dy), black where that uncovers the window.
    // The window's presenter lays the shade on the canvas itself; a page lays it as it
    // converts the frame for its canvas and leaves the game's canvas unshaded. A page shows
    // the canvas at its own size and leaves the scaling to the page's style.
    void present(Surface& canvas, const Shade& shade, int width, int height, int dx, int dy);
#ifndef __EMSCRIPTEN__
    // What the window shows now, read back opaque at the window's size (for tests).
    Surface shown() const;
    // SDL's name for the renderer the window got ("opengl", "software").
    std::string renderer_name() const;

    // Whether the presents wait for the display's frames (vsync granted). Then present() only
    // draws the frame, and show_at_display_frame() puts the last one drawn on the screen at
    // the display's next frame, so that a pass running two steps waits for one frame, not two.
    bool presents_wait_for_display() const { return presents_wait_; }
    void show_at_display_frame();
#endif

private:
    Display() = default;
    void cover_screen(int desktop_width, int desktop_height);
    bool open_presenter();  // false, with SDL's reason, when nothing can show the frames
    bool present_straight(const Surface& canvas, int width, int height, int dx, int dy);
    bool upload(const Surface& canvas);
    void draw_uploaded();
    bool report_present_failure(const char* what);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool present_failed_ = false;
    bool software_ = false;  // the renderer draws on the CPU into the window's surface
#ifndef __EMSCRIPTEN__
    bool presents_wait_ = false;
    bool drawn_since_shown_ = false;
    struct Target {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Target target_;  // where the last frame went, for drawing it again when no new one came
#endif
    ScreenScaler scaler_;  // the canvas to the window's surface when it is software's
};

}  // namespace astravex
