#pragma once
#include "platform/events.hpp"
#include "play/context.hpp"

namespace astravex {

// The number the continue offer shows with `time_left` seconds to go: 10 during the
// first second, 1 during the last.
constexpr int continue_countdown_number(double time_left) { return static_cast<int>(time_left) + 1; }

// The continue offer after a death, counting down from ten, and the game-over screen that
// waits for a key to start everything again. Game over switches to the shop's track once.
class ContinueScreens {
public:
    explicit ContinueScreens(Context& context) : ctx_(context) {}

    void handle_continue_events(const Event& event);
    void handle_game_over_events(const Event& event);
    // A frame of each screen; `drawn` false takes its steps without its picture.
    void continue_frame(bool drawn);
    int game_over_frame(bool drawn);  // answers the camera passes its picture owes
    // A visit begins: the offer's ten seconds start now, and game over starts its track again.
    void enter(ScreenState shown);

private:
    double continue_time_left() const;
    void draw_continue_screen(double time_left) const;
    void draw_game_over() const;

    Context& ctx_;
    double offer_opened_at_ = 0;
    bool game_over_music_started_ = false;  // once per game over
};

}  // namespace astravex
