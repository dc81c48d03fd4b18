#include "shell/game.hpp"

namespace astravex {

void Game::toggle_fullscreen() {
    DisplayMode& mode = display_mode_;
    if (!display_) {
        mode.fullscreen = !mode.fullscreen;
        return;
    }
    // The flag follows the window: a switch the platform refused leaves both as they were.
    const bool switched = mode.fullscreen ? display_->set_windowed(mode.window_width, mode.window_height)
                                          : display_->set_fullscreen();
    if (switched) mode.fullscreen = !mode.fullscreen;
    std::tie(mode.WIDTH, mode.HEIGHT) = display_->size();
}

void Game::handle_window_resize(int new_width, int new_height) {
    DisplayMode& mode = display_mode_;
    // In full screen the window follows the desktop, not the user.
    if (mode.fullscreen) return;
    mode.window_width = mode.WIDTH = new_width;
    mode.window_height = mode.HEIGHT = new_height;
}

}  // namespace astravex
