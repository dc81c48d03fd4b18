#include "shell/game.hpp"

namespace astravex {

void Game::toggle_fullscreen() {
    fullscreen = !fullscreen;
    if (!display) return;
    if (fullscreen)
        display->set_fullscreen();
    else
        display->set_windowed(window_width, window_height);
    std::tie(WIDTH, HEIGHT) = display->size();
}

void Game::handle_window_resize(int new_width, int new_height) {
    // In full screen the window follows the desktop, not the user.
    if (fullscreen) return;
    window_width = WIDTH = new_width;
    window_height = HEIGHT = new_height;
}

}  // namespace astravex
