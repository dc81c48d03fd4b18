#pragma once

namespace astravex {

class Player;

constexpr int MAX_CONTINUES = 5;

// What a run carries from stage to stage: the score, the stage reached, the upgrades bought
// and the continues. No stage reset and no continue touches the stage or the upgrades.
struct RunState {
    // The run's result and the shop's money: it lives through stages and continues.
    long long score = 0;

    int current_stage = 1;
    bool stage6_unlocked = false;

    int max_health_upgrades = 0;
    bool auto_fire_upgrade = false;
    bool spread_shot_upgrade = false;
    bool missile_upgrade = false;
    bool missile_top_upgrade = false;
    bool missile_bottom_upgrade = false;
    bool damage_upgrade = false;

    int continues_remaining = MAX_CONTINUES;
    bool using_continue = false;

    // Enemies rammed while invulnerable in the whole run: each pays more than the last.
    int total_invincible_kills = 0;
    // The last id given to an enemy; 0 is left free for the boss, which missiles chase by id
    // as well. Only a complete restart, which clears the missiles too, counts from 1 again.
    int last_enemy_id = 0;
};

// Each health upgrade raises the ceiling and refills the ship to it.
void add_health_upgrade(RunState& run, Player& player);

}  // namespace astravex
