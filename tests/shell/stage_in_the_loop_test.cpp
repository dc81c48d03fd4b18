#include <vector>

#include "audio/sound_log.hpp"
#include "platform/clock.hpp"
#include "support/play/stage_fixtures.hpp"
#include "support/shell/game_fixture.hpp"

// The stage as the game's loop drives it: its timers' events, the order of a frame's steps,
// and the screen the flow shows after what the stage reported.
namespace astravex::testing::in_the_loop {
namespace {

using HudTest = PlayOn<GameTest>;
using BattleTest = BattleOn<GameTest>;
using DeathTest = BattleOn<GameTest>;

TEST_F(HudTest, OnStageOneTheClocksEndWinsTheStageOnce) {
    on_stage(1);
    advance(120.0);
    game().run_frame();
    game().run_frame();
    EXPECT_EQ(state(), ScreenState::StageCompleted);
    EXPECT_TRUE(parts().stage.battle().boss_defeated_this_stage);
    EXPECT_EQ(occurrences(take_output(), "Stage 1: Boss disabled, going directly to stage completed\n"), 1);
}

// Two seconds after the defeat the stage is won, even from the middle of a death.
TEST_F(BattleTest, TheStageIsWonTwoSecondsAfterTheDefeat) {
    begin_battle(5);
    defeat_boss_by_bullet();
    parts().stage.field().player_death_explosion = true;
    advance(1.99);
    game().run_frame();
    EXPECT_EQ(state(), ScreenState::Playing);
    advance(0.01);
    game().run_frame();
    EXPECT_EQ(state(), ScreenState::StageCompleted);
    EXPECT_GT(occurrences(take_output(),
                          "=== USEREVENT + 6 TRIGGERED - STAGE 5 ===\n"
                          "Current game state: PLAYING\n"
                          "Boss battle active: False\n"
                          "Boss exists: False\n"),
              0);
}

// Leaving play after the boss fell, by Escape or by the skip, cancels the stage's win:
// the farewell still ends the program, and the shop is not interrupted by a second win.
TEST_F(BattleTest, LeavingPlayAfterTheDefeatCancelsTheStagesWin) {
    struct Case {
        const char* how;
        std::vector<Key> keys;
        ScreenState then;
    };
    for (const Case& c : {Case{"Escape twice", {Key::Escape, Key::Escape}, ScreenState::Bye},
                          Case{"the skip, then a key", {Key::Num1, Key::Space}, ScreenState::UpgradeShop}}) {
        SCOPED_TRACE(c.how);
        program_ended = false;
        begin_battle(2);
        switch_cheats_on(parts().run);
        defeat_boss_by_bullet();
        for (const Key key : c.keys) game().handle_event(key_down(key));
        ASSERT_EQ(state(), c.then);
        advance(2.0);
        game().run_frame();
        EXPECT_EQ(state(), c.then);
        advance(1.01);
        game().run_frame();
        EXPECT_EQ(program_ended, c.then == ScreenState::Bye);
    }
}

// Where frames are caught up, the continue is taken before the win's two seconds are over
// and the win comes due in the shop: leaving the shop then completes the stage, rather than
// returning to a stage whose boss is gone and whose clock stands at zero.
TEST_F(BattleTest, AWinDueInTheShopAfterAContinueCompletesTheStageOnLeaving) {
    begin_battle(2);
    defeat_boss_by_bullet();
    die();
    for (int frame = 0; frame <= 120; ++frame) game().run_frame();
    game().handle_event(key_down(Key::Space));
    ASSERT_EQ(state(), ScreenState::UpgradeShop);
    advance(2.0);
    game().run_frame();
    EXPECT_EQ(state(), ScreenState::UpgradeShop);
    game().handle_event(key_down(Key::Escape));
    EXPECT_EQ(state(), ScreenState::StageCompleted);
}

// The stage stands still for 120 frames; the 121st hands over to the continue offer, or
// to game over when no continue is left.
TEST_F(DeathTest, HandOverOnTheHundredAndTwentyFirstFrame) {
    for (const int continues : {1, 0}) {
        SCOPED_TRACE(continues);
        begin_battle(2);
        const double boss_x = boss().x;
        parts().run_state.continues_remaining = continues;
        die();
        for (int frame = 0; frame < 120; ++frame) game().run_frame();
        EXPECT_EQ(state(), ScreenState::Playing);
        EXPECT_TRUE(parts().stage.field().player_death_explosion);
        EXPECT_EQ(boss().x, boss_x);  // frozen with the rest of the stage
        advance(0.5);
        game().run_frame();
        EXPECT_EQ(state(), continues > 0 ? ScreenState::ContinueScreen : ScreenState::GameOver);
        EXPECT_FALSE(parts().stage.field().player_death_explosion);
        if (continues > 0) {  // the offer's ten seconds start with it
            advance(9.9);
            game().run_frame();
            EXPECT_EQ(state(), ScreenState::ContinueScreen);
            advance(0.1);
            game().run_frame();
            EXPECT_EQ(state(), ScreenState::GameOver);
        }
    }
}

// However the ship died, the blast sounds once at full volume and echoes five times,
// each echo once, dying away over the first second.
TEST_F(DeathTest, TheBlastEchoesFiveTimesOverTheFirstSecond) {
    SoundLog log;
    die();
    EXPECT_EQ(log.take(), (std::vector<SoundEntry>{{SoundCall::PlayEffect, "explosion", 1.0}}));
    struct Echo {
        double at, volume;
    };
    double elapsed = 0;
    for (const Echo& echo :
         {Echo{0.15, 0.8}, Echo{0.3, 0.6}, Echo{0.5, 0.5}, Echo{0.75, 0.4}, Echo{1.0, 0.3}}) {
        SCOPED_TRACE(echo.at);
        advance(echo.at - elapsed - 0.001);
        game().run_frame();
        EXPECT_TRUE(log.take().empty());
        advance(0.001);
        game().run_frame();
        EXPECT_EQ(log.take(), (std::vector<SoundEntry>{{SoundCall::PlayEffect, "explosion", echo.volume}}));
        elapsed = echo.at;
    }
    advance(5);
    game().run_frame();
    EXPECT_TRUE(log.take().empty());
}

// Escape in the middle of the ship's death, then a key: the new run starts without the
// old blast, its echoes or the continue offer that would have followed it.
TEST_F(DeathTest, StartingARunEndsADeathInProgress) {
    begin_battle(2);
    die();
    game().run_frame();
    game().handle_event(key_down(Key::Escape));
    game().handle_event(key_down(Key::Space));
    ASSERT_EQ(state(), ScreenState::Playing);
    EXPECT_FALSE(parts().stage.field().player_death_explosion);
    EXPECT_TRUE(parts().stage.field().death_explosion_particles.empty());
    EXPECT_FALSE(parts().context.timers.pending(DEATH_ECHO_FIRST_EVENT));
    for (int frame = 0; frame <= 120; ++frame) game().run_frame();
    EXPECT_EQ(state(), ScreenState::Playing);
}

}  // namespace
}  // namespace astravex::testing::in_the_loop
