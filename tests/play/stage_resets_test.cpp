/*
 * Runs the three stage resets through the same steps: fill the field, clock and battle with values
 * that differ from a fresh start, apply the reset, then check what is left. Two flags per case say
 * whether missiles and celebration texts survive and whether the boss battle does. The other
 * expectations are the same for all three. The cases share one stage, so survivors are cleared at
 * the end of a pass.
 */
#include <functional>
#include <memory>

#include "support/play/world.hpp"

namespace astravex::testing {
namespace {

using StageResetTest = PlayWorldTest;

struct Reset {
    const char* scope;
    std::function<void(Stage&)> apply;
    bool keeps_what_flies;  // the missiles in flight and the celebrations rising
    bool keeps_the_boss;    // and its battle
};

// Each reset renews the whole field and battle; what crosses it is named in one place, and
// a field the list leaves out starts anew.
TEST_F(StageResetTest, EachResetStartsAFreshFieldAndBattleWithOnlyItsCarryOvers) {
    // The flags differ by scope: a new stage keeps what flies but drops the boss, a new run keeps
    // both, and a restart keeps neither.
    const Reset resets[] = {{"stage", [](Stage& s) { s.reset_game_for_new_stage(); }, true, false},
                            {"run", [](Stage& s) { s.reset_for_new_run(); }, true, true},
                            {"restart", [](Stage& s) { s.reset_for_restart(); }, false, false}};
    for (const Reset& reset : resets) {
        SCOPED_TRACE(reset.scope);
        PlayField& field = parts().stage.field();
        field.enemies.emplace_back(1, 0, 0, sound());
        field.powerups.emplace_back(0, 0, PowerUpKind::Health);
        field.missiles.emplace_back(0, 0);
        field.particles.emplace_back(0, 0, WHITE, 0, 0, 10);
        field.explosion_effects.emplace_back(0, 0, ExplosionKind::Boss, 1.0);
        field.celebration_texts.emplace_back(0, 0, "WOW");
        field.collision_combo_text.emplace(0, 0, 2);
        // Nonzero values make a missed reset visible: these three add up to 21 before the reset
        // and must add up to 0 after it. The missile timer gets its own value, 9, because it is
        // expected to survive.
        field.enemy_spawn_timer = field.powerup_spawn_timer = field.collision_combo_timer = 7;
        field.missile_spawn_timer = 9;
        field.stage_invincible_kills = 3;
        field.player_death_explosion = true;
        field.death_explosion_timer = 40;
        field.death_explosion_particles.emplace_back(0, 0, RED, 0, 0, 10);
        parts().stage.clock().timer_paused = true;
        // This reference is read again after the reset, so the checks rely on the battle being
        // renewed in place and not replaced by another object.
        BossBattle& battle = parts().stage.battle();
        battle.boss = std::make_unique<Boss>(0, 0, sound(), 2);
        battle.boss_battle_active = battle.boss_defeated_this_stage = true;

        reset.apply(parts().stage);

        const PlayField& after = parts().stage.field();
        EXPECT_EQ(after.missiles.size(), reset.keeps_what_flies ? 1U : 0U);
        EXPECT_EQ(after.celebration_texts.size(), reset.keeps_what_flies ? 1U : 0U);
        // Explosion effects outlive all three resets, even the restart that drops missiles and
        // celebration texts.
        EXPECT_EQ(after.explosion_effects.size(), 1U);
        EXPECT_EQ(after.missile_spawn_timer, 9);
        EXPECT_TRUE(after.enemies.empty() && after.powerups.empty() && after.particles.empty());
        EXPECT_FALSE(after.collision_combo_text.has_value());
        EXPECT_EQ(after.enemy_spawn_timer + after.powerup_spawn_timer + after.collision_combo_timer, 0);
        EXPECT_EQ(after.stage_invincible_kills, 0);
        EXPECT_FALSE(after.player_death_explosion);
        EXPECT_EQ(after.death_explosion_timer, 0);
        EXPECT_TRUE(after.death_explosion_particles.empty());
        EXPECT_FALSE(parts().stage.clock().timer_paused);
        EXPECT_DOUBLE_EQ(parts().stage.clock().game_start_time, parts().time.seconds());
        EXPECT_EQ(battle.boss != nullptr, reset.keeps_the_boss);
        EXPECT_EQ(battle.boss_battle_active, reset.keeps_the_boss);
        // The defeat mark is dropped even by the new-run reset, which keeps the boss and the
        // active battle.
        EXPECT_FALSE(battle.boss_defeated_this_stage);

        // Without this, the missile kept by the stage reset would join the one added for the run
        // reset, and the count would be 2 instead of 1.
        parts().stage.field().missiles.clear();  // the next case starts from its own field
        parts().stage.field().celebration_texts.clear();
        parts().stage.field().explosion_effects.clear();
    }
}

}  // namespace
}  // namespace astravex::testing
