#pragma once
#include <exception>
#include <string>

#include "core/color.hpp"
#include "core/constants.hpp"
#include "play/boss_battle.hpp"
#include "play/context.hpp"
#include "play/play_field.hpp"
#include "play/stage_clock.hpp"

namespace astravex {

// The game's own timer events: 1-5 echo the player's death explosion, 6 ends a stage
// two seconds after its boss fell.
constexpr int DEATH_ECHO_FIRST_EVENT = 1;
constexpr int DEATH_ECHO_LAST_EVENT = 5;
constexpr int STAGE_COMPLETED_EVENT = 6;

// Where the ship starts a run and each stage.
constexpr int RUN_START_X = 50;
constexpr int RUN_START_Y = REF_HEIGHT / 2 - 25;

class Run;

// A stage in play: its field, its boss battle and its clock, the frame update, the
// collision rules, the player's death and the HUD. The rooms are open to the shell's
// lifecycle and to tests through the accessors; the rules live in the operations. What
// the stage earns goes to its run.
class Stage {
public:
    Stage(Context& context, Run& run) : ctx_(context), run_(run) {}
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // ---- the frame (play/frame_update.cpp, play/rhythm.cpp)
    void update_game();
    void update_rhythm_effects();  // every frame, in every state
    void on_beat_hit();
    void check_collisions();                 // play/collisions.cpp
    void announce_design(std::string name);  // the look's name rises from the ship

    // ---- explosions and the player's death (play/death.cpp)
    void create_explosion(double x, double y, Color color, int intensity = 20);
    void create_massive_player_explosion();
    void update_death_explosion();
    void echo_death_explosion(int timer_event);

    // ---- the boss battle (play/boss_battle.cpp)
    void start_boss_battle();
    void update_boss_battle();
    void defeat_boss();
    void handle_stage_completed_event();
    void complete_stage_after_fault(const std::exception& e);
    // The boss fell but its stage's win came due off the battle's screens.
    bool win_missed() const;

    // ---- the play screen, its HUD and the clock's expiry (play/hud.cpp)
    void game_frame(bool drawn);  // `drawn` false takes the frame's steps without its picture
    void draw_game() const;       // everything over the stage's backdrop
    void draw_countdown_timer() const;
    void check_stage_clock_expiry();
    void complete_stage_by_clock();

    // ---- what the run's lifecycle asks of the stage (play/stage_resets.cpp)
    void reset_game_for_new_stage();
    void reset_for_new_run();
    void reset_for_restart();
    void resume_after_continue();
    void leave_play();  // by Escape or the skip: the win its boss left due is cancelled

    Context& context() const { return ctx_; }
    Run& run() const { return run_; }
    PlayField& field() { return field_; }
    const PlayField& field() const { return field_; }
    BossBattle& battle() { return battle_; }
    const BossBattle& battle() const { return battle_; }
    StageClock& clock() { return stage_clock_; }
    const StageClock& clock() const { return stage_clock_; }

private:
    enum class Scope { Stage, Run, Restart };
    void renew(Scope scope);

    Context& ctx_;
    Run& run_;
    PlayField field_;
    BossBattle battle_;
    StageClock stage_clock_;
};

}  // namespace astravex
