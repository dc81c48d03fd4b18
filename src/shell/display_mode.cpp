#include "shell/game.hpp"

namespace astravex {

void Game::toggle_fullscreen() {
    if (!display) {
        fullscreen = !fullscreen;
        return;
    }
    // The flag follows the window: a switch the platform refused leaves both as they were.
    const bool switched = fullscreen ? display->set_windowed(window_width, window_height) : display->set_fullscreen();
    if (switched) fullscreen = !fullscreen;
    std::tie(WIDTH, HEIGHT) = display->size();
}

void Game::handle_window_resize(int new_width, int new_height) {
    // In full screen the window follows the desktop, not the user.
    if (fullscreen) return;
    window_width = WIDTH = new_width;
    window_height = HEIGHT = new_height;
}

}  // namespace astravex
