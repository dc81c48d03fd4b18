#pragma once
#include "platform/events.hpp"
#include "play/context.hpp"
#include "screens/intro_state.hpp"

namespace astravex {

// The intro's three phases (studio, title, "STAGE 1") and the farewell that ends the
// program. A frame of the intro moves it through its phases and starts play when the last
// one runs out, as the farewell ends the program when it has shown. Each frame's picture
// may be left out (`drawn` false) without changing anything but the pixels.
class IntroScreen {
public:
    explicit IntroScreen(Context& context) : ctx_(context) {}

    void handle_intro_events(const Event& event);
    int intro_frame(bool drawn);  // answers the camera passes its picture owes
    int bye_frame(bool drawn);
    // A visit of the intro or the farewell, `shown`, begins now, coming from `from`.
    void enter(ScreenState shown, ScreenState from);

    IntroState& state() { return intro_; }

private:
    bool announcement_timed() const;
    double announcement_time() const;  // seconds into the "STAGE 1" phase
    void draw_intro() const;
    void draw_bye(double elapsed) const;

    Context& ctx_;
    IntroState intro_;
};

}  // namespace astravex
