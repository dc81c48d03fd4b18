#pragma once
#include "platform/events.hpp"
#include "play/context.hpp"
#include "screens/intro_state.hpp"

namespace astravex {

// The intro's three phases (studio, title, "STAGE 1") and the farewell that ends the
// program. Drawing the intro moves it through its phases and starts play when the last
// one runs out, as the farewell ends the program when it has shown.
class IntroScreen {
public:
    explicit IntroScreen(Context& context) : ctx_(context) {}

    void handle_intro_events(const Event& event);
    void draw_intro();
    void draw_bye();
    // The intro resumes in the phase it last reached, timed from now.
    void restart();
    // Escape from play: the title again, and then the announcement waits for a key.
    void return_from_play();

    IntroState& state() { return intro_; }

private:
    Context& ctx_;
    IntroState intro_;
};

}  // namespace astravex
