// The browser build's main loop. A page must not block, so the browser calls this once per
// animation frame instead of the desktop's paced loop. Animation frames follow the display's
// refresh, 30 to 144 a second or more, so each runs the game's frames that real time owes.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <string>

#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/step_schedule.hpp"
#include "shell/game.hpp"

namespace astravex {
namespace {
Game* web_game = nullptr;
StepSchedule web_steps = StepSchedule::on_display_frames(FPS);
long long web_steps_run = 0;  // for the browser test's pace check
bool tracks_asked = false;
}  // namespace

void web_frame(void* game_pointer) {
    Game& game = *static_cast<Game*>(game_pointer);
    // A browser shows a gamepad to the page only after one of its buttons was pressed, so
    // one may turn up at any frame, not just at start-up.
    Controls& controls = game.parts_.context.controls;
    if (!controls.gamepad) {
        controls.gamepad = Gamepad::open_first();
        if (controls.gamepad) say("Gamepad detected: ", controls.gamepad->name());
    }
    // The page never starts in full screen and the browser leaves it on its own, so the
    // game's flag follows the page's state rather than its own switches.
    if (game.display_) game.display_mode_.fullscreen = game.display_->fullscreen();
    // The steps follow the browser frame's own time (web/page.js), in the clock's milliseconds;
    // a call outside an animation frame has none and takes the clock's present.
    const std::chrono::duration<double, std::milli> now{
        EM_ASM_DOUBLE({ return Module.frameTime || performance.now(); })};
    // Only the last step's picture reaches the canvas, so only the last one is drawn: a page
    // that fell behind runs more steps a frame, and drawing them all would put it further behind.
    for (int due = web_steps.take_due(std::chrono::duration_cast<StepSchedule::Time>(now));
         due > 0 && game.running_; --due) {
        game.run_step(due == 1);
        ++web_steps_run;
    }
    // The page's first download holds what the title needs; the music follows its first frame.
    if (web_steps_run > 0 && !tracks_asked) {
        tracks_asked = true;
        game.parts().sound_manager.fetch_tracks();
    }
    if (!game.running_) {
        emscripten_cancel_main_loop();
        game.end_program();
    }
}

void Game::run() {
    web_game = this;
    // The browser's animation frames pace the loop; this call does not return, and the
    // Game on main's stack stays alive for the page's life.
    emscripten_set_main_loop_arg(web_frame, this, 0, true);
}

}  // namespace astravex

// The game frames run so far: the page divides the cost of each of its frames among them.
extern "C" EMSCRIPTEN_KEEPALIVE int astravex_steps_run() { return static_cast<int>(astravex::web_steps_run); }

// The page's own state read, for the browser test: "STATE seconds-into-the-stage
// game-frames-run ship-x ship-y shots-in-flight score shop-cursor".
extern "C" EMSCRIPTEN_KEEPALIVE const char* astravex_status() {
    static std::string status;
    astravex::Game* game = astravex::web_game;
    if (game == nullptr) return "";
    const astravex::Player& ship = game->parts().context.ship();
    status = std::string(astravex::state_name(game->state())) + " " +
             std::to_string(game->parts().time.seconds() - game->parts().stage.clock().game_start_time) +
             " " + std::to_string(astravex::web_steps_run) + " " + std::to_string(ship.x) + " " +
             std::to_string(ship.y) + " " + std::to_string(ship.bullets.size()) + " " +
             std::to_string(game->parts().context.run_state.score) + " " +
             std::to_string(game->parts().screens.shop.cursor());
    return status.c_str();
}
#endif
