#include "platform/display.hpp"

#include <SDL.h>

namespace astravex {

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
    display->window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, desktop.w, desktop.h,
                                        SDL_WINDOW_FULLSCREEN);
    if (display->window_ == nullptr) return fail();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, 0);
    if (display->renderer_ == nullptr)
        display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
    if (display->renderer_ == nullptr) return fail();
    return display;
}

Display::~Display() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Display::set_fullscreen() {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) SDL_SetWindowSize(window_, desktop.w, desktop.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
}

void Display::set_windowed(int width, int height) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, width, height);
}

void Display::set_icon(const Surface& icon) { SDL_SetWindowIcon(window_, icon.sdl()); }

std::pair<int, int> Display::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Display::present(const Surface& canvas, int width, int height, int dx, int dy) {
    if (canvas.empty()) return;
    if (texture_ == nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     canvas.width(), canvas.height());
        if (texture_ == nullptr) return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(texture_, nullptr, canvas.row(0), canvas.width() * 4);
    const SDL_Rect target{dx, dy, width, height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace astravex
