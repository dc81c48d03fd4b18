#include "support/play/world.hpp"

#include "platform/clock.hpp"
#include "platform/font.hpp"
#include "platform/system.hpp"

namespace astravex::testing {

// The same start-up, in the same order, as the game's own, so the seeded draws that follow
// are the ones a player's run would make.
PlayWorld::PlayWorld() {
    shell_.serve(run_);
    stage_.clock().game_start_time = now_seconds();
    run_.place_resting_ship();
    sky_ = create_sky();
    fonts_.demo_font_large = &get_font("Verdana", 120, true);
    fonts_.demo_font_medium = &get_font("Verdana", 60, true);
    fonts_.demo_font_small = &get_font("Verdana", 30, true);
    fonts_.demo_font_tiny = &get_font("Verdana", 15, true);
}

}  // namespace astravex::testing
