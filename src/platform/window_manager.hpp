#pragma once

struct SDL_Window;

namespace astravex {

// Whether the window is on an X server that no window manager runs (a kiosk, Xvfb). There
// a full-screen request goes unanswered, and SDL waits 100 ms for the answer each time.
// False where it cannot tell.
bool x11_without_window_manager(SDL_Window* window);

}  // namespace astravex
