#pragma once

namespace astravex {

class Player;

constexpr int MAX_CONTINUES = 5;

// What the shop sold in a run: the upgrades and the last stage.
struct Purchases {
    int health_upgrades = 0;
    bool auto_fire = false;
    bool spread_shot = false;
    bool missiles = false;
    bool top_missile = false;
    bool bottom_missile = false;
    bool fire_bullets = false;
    bool stage6 = false;
};

// What a run carries from stage to stage: the score, the stage reached, the purchases and
// the continues. No stage reset and no continue touches the stage or the purchases.
struct RunState {
    // The run's result and the shop's money: it lives through stages and continues.
    long long score = 0;
    int current_stage = 1;
    Purchases bought;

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
