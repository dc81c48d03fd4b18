#include "play/session.hpp"

#include "platform/clock.hpp"
#include "platform/font.hpp"

namespace astravex {

// Built after the sound it is given, whose synthesis draws from the random stream before the
// sky does. The platform clock is read here once, for the start; then the owner sets the time.
PlaySession::PlaySession(SoundPlayer& sound, MusicPlayer& music, Shell& shell)
    : context_{canvas_,    fonts_,  sound,     music,   camera_fx_, beat_, sky_,
               run_state_, player_, controls_, timers_, shell,      time_} {
    time_.set_ms(ticks_ms());
    stage_.clock().game_start_time = time_.seconds();
    run_.place_resting_ship();
    sky_ = create_sky();
    fonts_.demo_font_large = &get_font("Verdana", 120, true);
    fonts_.demo_font_medium = &get_font("Verdana", 60, true);
    fonts_.demo_font_small = &get_font("Verdana", 30, true);
    fonts_.demo_font_tiny = &get_font("Verdana", 15, true);
}

}  // namespace astravex
