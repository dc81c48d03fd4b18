#pragma once
#include <optional>

namespace astravex {

class Player;

// What a run carries from stage to stage: the stage reached, the upgrades bought, the
// continues, and the markers of the screens between stages. No stage reset and no
// continue touches the stage or the upgrades.
struct RunState {
    int current_stage = 1;
    bool stage6_unlocked = false;

    int max_health_upgrades = 0;
    bool auto_fire_upgrade = false;
    bool spread_shot_upgrade = false;
    bool missile_upgrade = false;
    bool missile_top_upgrade = false;
    bool missile_bottom_upgrade = false;
    bool damage_upgrade = false;

    int max_continues = 5;
    int continues_remaining = 5;
    double continue_timer = 10.0;  // seconds the continue offer stays open
    double continue_start_time = 0;
    bool using_continue = false;

    // The shop cursor stays where it was from one visit to the next within a run.
    int shop_selected_option = 0;
    bool shop_music_loaded = false;
    bool game_over_shop_music_loaded = false;
    std::optional<double> stage_screen_start_time;
    std::optional<double> stage_completed_start_time;
};

// Each health upgrade raises the ceiling and refills the ship to it.
void add_health_upgrade(RunState& run, Player& player);

}  // namespace astravex
