#pragma once
#include <map>
#include <memory>

#include "entities/boss/boss.hpp"

namespace astravex {

// The end-of-stage battle: the boss while it lives, and which stages have one.
struct BossBattle {
    std::unique_ptr<Boss> boss;
    bool boss_battle_active = false;
    // Set when the stage's boss is beaten (or a boss-less stage is won), so the stage
    // clock does not start a second battle.
    bool boss_defeated_this_stage = false;
    // A stage missing from the map has a boss.
    std::map<int, bool> boss_enabled_stages{{1, false}, {2, true}, {3, true},
                                            {4, true},  {5, true}, {6, true}};
};

}  // namespace astravex
