#pragma once
#include "platform/events.hpp"
#include "play/cheats.hpp"
#include "play/context.hpp"
#include "play/screen_state.hpp"
#include "play/shop_entries.hpp"
#include "play/stage.hpp"

namespace astravex {

// Where the ship waits between runs and after a continue.
constexpr int SHIP_REST_X = REF_WIDTH / 2 - 25;
constexpr int SHIP_REST_Y = REF_HEIGHT - 80;

// The run: every step of its lifecycle, the purchases, the points, the play keys and the
// cheats. It alone changes the run's state; the stage and the screens read it through the
// Context. The steps change the run's state, the ship and the stage; which screen follows
// is the shell's flow table's to say, except where the run's rules choose between two (the
// steps that answer a ScreenState).
class Run {
public:
    Run(Context& context, Stage& stage, RunState& state) : ctx_(context), stage_(stage), state_(state) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void place_resting_ship();  // the ship of the title, before any run
    void start_new_run();
    void start_next_stage();
    void restart_complete_game();
    ScreenState offer_continue() const;  // the continue screen while continues remain, else game over
    void use_continue(bool by_gamepad);
    void leave_play() { stage_.leave_play(); }   // Escape or the skip: the stage's win is cancelled
    ScreenState advance_stage(bool by_gamepad);  // the shop, or the credits once the run is over
    // Back to play after a continue (or straight to the stage's win when it came due in the
    // shop), else the stage screen.
    ScreenState leave_shop(bool by_key);
    void buy(const ShopEntry& entry);  // refused without a word when the player cannot make it

    // ---- what the stage's play adds to the run (play/run_rules.cpp)
    void add_points(long long points);  // what hits, kills and rams earn
    void count_ram();                   // each ram of the run pays more than the last
    int next_enemy_id();

    // ---- play's own keys and the cheats (play/run_keys.cpp)
    void handle_play_event(const Event& event);
    void press_cheat_key();
    void add_cheat_points();  // more to spend
    bool cheat_mode() const { return cheats_.cheat_mode_active; }
    const Cheats& cheats() const { return cheats_; }

private:
    ScreenState apply_stage5_rule();
    void apply_cheat_key(Key key);

    Context& ctx_;
    Stage& stage_;
    RunState& state_;
    Cheats cheats_;
};

}  // namespace astravex
