#include "platform/display.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/log.hpp"
#include "platform/window_manager.hpp"

namespace astravex {
namespace {

#ifdef __EMSCRIPTEN__
// A page cannot start in full screen: SDL would put the request off and go full screen at
// the player's first key press, unasked. F11 does it.
constexpr uint32_t START_FLAGS = 0;
#else
// Hidden until cover_screen has chosen how it covers the screen.
constexpr uint32_t START_FLAGS = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
#endif

#ifndef __EMSCRIPTEN__
constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

bool gl_on_the_cpu_taken = false;

// Whether the OpenGL renderer rasterises on the CPU (as under Xvfb or on a machine without a
// GPU driver), by the name the GL library gives its renderer.
bool gl_on_the_cpu() {
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) return false;
    const std::string_view gl_renderer(reinterpret_cast<const char*>(name));
    constexpr std::array<std::string_view, 4> CPU_RASTERISERS{"llvmpipe", "softpipe", "Software", "SWR"};
    for (std::string_view cpu : CPU_RASTERISERS)
        if (gl_renderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

// Window surfaces that hold a canvas row as it is: the same 32-bit layout, the alpha byte
// unused by the window.
bool takes_canvas_rows(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
           surface->format->format == SDL_PIXELFORMAT_RGB888;
}

// Whether the machine has a graphics device a GPU driver could draw through. Without one,
// OpenGL could only rasterise on the CPU, and trying it first costs the start-up a GL
// library load, a re-created window and a compiled shader set (about 0.4 s under Xvfb).
bool gpu_device_present() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

// OpenGL in step with the display where the driver grants it. Only an accelerated renderer
// will do: SDL would otherwise fall back on its software renderer without a word.
SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* gl = nullptr;
    const auto try_gl = [&] {
        gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (gl == nullptr) return GlStart::Failed;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(gl, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
            return GlStart::OnGpu;  // Direct3D, or the renderer SDL's hint names: kept as SDL gave it
        return gl_on_the_cpu() ? GlStart::OnCpu : GlStart::OnGpu;
    };
    if (choose_presenter(gpu_device_present(), gl_on_the_cpu_taken, try_gl) == Presenter::OpenGl) return gl;
    if (gl != nullptr) SDL_DestroyRenderer(gl);
    // Otherwise SDL would show the software renderer's window surface through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
#endif

}  // namespace

Presenter choose_presenter(bool gpu_device, bool take_gl_on_the_cpu, const std::function<GlStart()>& try_gl) {
    if (!gpu_device && !take_gl_on_the_cpu) return Presenter::Software;
    switch (try_gl()) {
        case GlStart::OnGpu:
            return Presenter::OpenGl;
        case GlStart::OnCpu:
            return take_gl_on_the_cpu ? Presenter::OpenGl : Presenter::Software;
        case GlStart::Failed:
            break;
    }
    return Presenter::Software;
}

std::unique_ptr<Display> Display::open(const std::string& caption, std::string* error) {
    auto fail = [error]() -> std::unique_ptr<Display> {
        if (error != nullptr) *error = SDL_GetError();
        return nullptr;
    };
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return fail();
    std::unique_ptr<Display> display(new Display());
    // Created at the desktop's size rather than 0 x 0: without a window manager the X
    // window keeps the size it was created with.
    display->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        desktop.w, desktop.h, START_FLAGS);
    if (display->window_ == nullptr) return fail();
    display->cover_screen(desktop.w, desktop.h);
    if (!display->open_presenter()) return fail();
    return display;
}

Display::~Display() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

#ifndef __EMSCRIPTEN__
// With no window manager a borderless window of the desktop's size at its corner shows
// what full screen would, and spares the start-up SDL's wait for an answer nobody gives.
void Display::cover_screen(int desktop_width, int desktop_height) {
    SDL_Rect bounds{};
    if (x11_without_window_manager(window_) && SDL_GetDisplayBounds(0, &bounds) == 0 &&
        bounds.w == desktop_width && bounds.h == desktop_height) {
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        say("Could not switch to full screen: ", SDL_GetError());
    }
    SDL_ShowWindow(window_);
}

bool Display::set_fullscreen() {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) SDL_SetWindowSize(window_, desktop.w, desktop.h);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) return true;
    say("Could not switch to full screen: ", SDL_GetError());
    return false;
}

bool Display::set_windowed(int width, int height) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
        say("Could not switch to a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, width, height);
    return true;
}
#endif

void Display::set_icon(const Surface& icon) { SDL_SetWindowIcon(window_, icon.sdl()); }

std::pair<int, int> Display::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// The page's presenter is in display_web.cpp.
#ifndef __EMSCRIPTEN__
void Display::take_gl_on_the_cpu(bool take) { gl_on_the_cpu_taken = take; }

bool Display::open_presenter() {
    renderer_ = create_renderer(window_);
    if (renderer_ == nullptr) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return true;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL grants the flag only where the driver took the swap interval.
    presents_wait_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

std::string Display::renderer_name() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

bool Display::upload(const Surface& canvas) {
    if (texture_ == nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     canvas.width(), canvas.height());
        if (texture_ == nullptr) return report_present_failure("Could not create the screen texture: ");
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (SDL_UpdateTexture(texture_, nullptr, canvas.row(0), canvas.width() * 4) != 0)
        return report_present_failure("Could not update the screen texture: ");
    present_failed_ = false;
    return true;
}

// A failure that lasts is told once, not on every frame; the next success re-arms it.
bool Display::report_present_failure(const char* what) {
    if (!present_failed_) say(what, SDL_GetError());
    present_failed_ = true;
    return false;
}

// The software renderer draws into the window's own surface: the canvas goes there in one
// pass of our own scaler (a plain copy at 1:1), without the texture's copy, the clear, and
// the renderer's stretch into a surface of its own and copy from it.
bool Display::present_straight(const Surface& canvas, int width, int height, int dx, int dy) {
    if (!software_) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w != width || surface->h != height || !takes_canvas_rows(surface))
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    scaler_.scale(canvas, {static_cast<uint32_t*>(surface->pixels), width, height, surface->pitch / 4}, dx,
                  dy);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (SDL_UpdateWindowSurface(window_) != 0)
        report_present_failure("Could not show the frame: ");
    else
        present_failed_ = false;
    return true;
}

void Display::present(Surface& canvas, const Shade& shade, int width, int height, int dx, int dy) {
    lay_shade(canvas, shade);
    if (canvas.empty() || present_straight(canvas, width, height, dx, dy) || !upload(canvas)) return;
    // Filtering only pays where the window really scales; at 1:1 it would only cost.
    const bool one_to_one = width == canvas.width() && height == canvas.height();
    SDL_SetTextureScaleMode(texture_, one_to_one ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    target_ = {dx, dy, width, height};
    draw_uploaded();
    if (presents_wait_)
        drawn_since_shown_ = true;
    else
        SDL_RenderPresent(renderer_);
}

// After a present the back buffer's content is undefined, and a shaken canvas leaves the
// window's edges uncovered.
void Display::draw_uploaded() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{target_.x, target_.y, target_.width, target_.height};
    if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void Display::show_at_display_frame() {
    if (!drawn_since_shown_) draw_uploaded();
    SDL_RenderPresent(renderer_);
    drawn_since_shown_ = false;
}

Surface Display::shown() const {
    const auto [w, h] = size();
    Surface pixels(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.row(0), w * 4) != 0)
        say("Could not read the window back: ", SDL_GetError());
    for (int y = 0; y < h; ++y)
        for (uint32_t& pixel : std::span(pixels.row(y), static_cast<size_t>(w))) pixel |= 0xFF000000u;
    return pixels;
}
#endif

}  // namespace astravex
