#include "play/session.hpp"

#include "platform/clock.hpp"
#include "platform/font.hpp"

namespace astravex {

namespace {

Fonts open_fonts() {
    Fonts fonts;
    fonts.demo_font_large = &get_font("Verdana", 120, true);
    fonts.demo_font_medium = &get_font("Verdana", 60, true);
    fonts.demo_font_small = &get_font("Verdana", 30, true);
    fonts.demo_font_tiny = &get_font("Verdana", 15, true);
    for (size_t i = 0; i < fonts.clock_breathing.size(); ++i)
        fonts.clock_breathing[i] =
            &get_font("Verdana", Fonts::CLOCK_BREATHING_SMALLEST + static_cast<int>(i), true);
    fonts.clock_urgent = &get_font("Verdana", 90, true);
    fonts.continue_title = &get_font("Verdana", 64, true);
    fonts.continue_countdown = &get_font("Verdana", 72, true);
    fonts.continues_left = &get_font("Verdana", 36, true);
    fonts.continue_prompt = &get_font("Verdana", 28, true);
    fonts.game_over_notice = &get_font("Verdana", 32, true);
    fonts.game_over_prompt = &get_font("Verdana", 24);
    fonts.roll_title = &get_font("Arial", 48, true);
    fonts.roll_heading = &get_font("Arial", 32, true);
    fonts.roll_plain = &get_font("Arial", 28);
    fonts.roll_prompt = &get_font("Arial", 36, true);
    return fonts;
}

}  // namespace

// Built after the sound it is given, whose synthesis draws from the random stream before the
// sky does. The platform clock is read here once, for the start; then the owner sets the time.
PlaySession::PlaySession(SoundPlayer& sound, MusicPlayer& music, Shell& shell)
    : context_{canvas_,    fonts_,  sound,     music,   camera_fx_, beat_, sky_,
               run_state_, player_, controls_, timers_, shell,      time_, run_} {
    time_.set_ms(ticks_ms());
    stage_.clock().game_start_time = time_.seconds();
    run_.place_resting_ship();
    sky_ = create_sky();
    fonts_ = open_fonts();
}

}  // namespace astravex
