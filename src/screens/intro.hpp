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
    // A visit of the intro or the farewell, `shown`, begins now, coming from `from`.
    void enter(ScreenState shown, ScreenState from);

    IntroState& state() { return intro_; }

private:
    Context& ctx_;
    IntroState intro_;
};

}  // namespace astravex
