#include "play/session.hpp"

#include "platform/clock.hpp"
#include "platform/font.hpp"

namespace astravex {

// The sky's seeded draws come after the sound's, where a player's run makes them.
PlaySession::PlaySession(SoundPlayer& sound, MusicPlayer& music, Shell& shell)
    : context_{canvas_, fonts_,     sound,   music,     camera_fx_, beat_,
               sky_,    run_state_, player_, controls_, timers_,    shell} {
    stage_.clock().game_start_time = now_seconds();
    run_.place_resting_ship();
    sky_ = create_sky();
    fonts_.demo_font_large = &get_font("Verdana", 120, true);
    fonts_.demo_font_medium = &get_font("Verdana", 60, true);
    fonts_.demo_font_small = &get_font("Verdana", 30, true);
    fonts_.demo_font_tiny = &get_font("Verdana", 15, true);
}

}  // namespace astravex
