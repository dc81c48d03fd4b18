#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "audio/sound_manager.hpp"
#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/events.hpp"
#include "play/context.hpp"
#include "play/run.hpp"
#include "play/screen_state.hpp"
#include "play/stage.hpp"
#include "screens/screens.hpp"
#include "screens/session.hpp"

namespace astravex {

// Tests keep the process alive when the game asks to end.
struct GameOptions {
    std::function<void()> on_program_end;  // unset: shut down and exit with status 0
    // The random stream's seed, for a replay; none keeps the one the platform drew from the OS.
    std::optional<uint64_t> seed;
};

// The window's mode and sizes: the canvas is scaled to WIDTH x HEIGHT every frame.
struct DisplayMode {
    bool fullscreen = true;
    int window_width = 1280, window_height = 720;  // the windowed size, following the user's resizing
    int WIDTH = REF_WIDTH, HEIGHT = REF_HEIGHT;
};

// The game's parts as tests, the benchmark and the robot see them: the session's, and the
// device behind the context's sound and music.
struct GameParts : Session::Parts {
    SoundManager& sound_manager;
};

// The one owner of a program run: the window, the devices, the loop, the screen state and
// the present, and the session of play (screens/session.hpp) built on its sound and on
// itself as the Shell. The run, the stage and each screen keep their own state and receive
// what they may use through the session's Context. What they
// report waits until the step of the loop that reported it is over; the loop then applies
// it through the flow table (shell/flow.cpp), which alone changes the screen.
class Game final : public Shell {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- the loop (shell/loop.cpp)
    void run();        // returns only when a test hook kept the process alive at its end
    void run_frame();  // one pass of the loop without the frame wait
    // A pass of the loop whose picture is left out when `drawn` is false: the page draws
    // only the last of the steps a browser frame runs, the only one it shows.
    void run_step(bool drawn);
    void handle_event(const Event& event);
    void end_program();  // the farewell's and the credits' end, and a closed window's

    // ---- the shell the stage, the run and the screens see (shell/flow.cpp)
    ScreenState state() const override { return state_; }
    void report(Outcome outcome) override { reported_.push_back(outcome); }

    // ---- display (shell/display_mode.cpp)
    void toggle_fullscreen();
    void handle_window_resize(int new_width, int new_height);

    // ---- for tests, the benchmark and the robot
    // Puts the game on a screen without any step of the flow: scenes set up by hand. The
    // game itself changes the screen only through what is reported.
    void go_to(ScreenState next) { state_ = next; }
    // What the game lends its stage and screens, and the run and screens themselves: all a
    // scene set up by hand, or a player watching from outside, reaches.
    GameParts& parts() { return parts_; }
    DisplayMode& display_mode() { return display_mode_; }
    bool running() const { return running_; }
    // Without a window the loop presents nothing: the benchmark's scenes time the rest.
    void close_window() { display_.reset(); }

private:
    void apply_outcomes();  // the flow (shell/flow.cpp): what was reported, in order
    void handle_global_event(const Event& event);
    void handle_state_event(const Event& event);
    void handle_timer_event(int code);
    int show_current_state(bool drawn);
    void present_frame(int passes, int dx, int dy);
    void open_display();
    void open_gamepad();
#ifdef __EMSCRIPTEN__
    friend void web_frame(void* game);
#endif

    GameOptions options_;
    bool running_ = true;  // false once the window was closed: the loop ends after the frame
    bool program_ended_ = false;
    FrameClock clock_;
    ScreenState state_ = ScreenState::Intro;
    std::vector<Outcome> reported_;  // since the flow last applied what was reported

    std::unique_ptr<Display> display_;
    DisplayMode display_mode_;

    // The sound goes first and last: the ship, the enemies and the boss keep a reference.
    SoundManager sound_manager_;
    Session session_{sound_manager_, sound_manager_, *this};
    GameParts parts_{session_.parts(), sound_manager_};
};

}  // namespace astravex
