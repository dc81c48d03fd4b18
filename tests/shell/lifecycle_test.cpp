/*
 * Follows a run across its screens: shop, stage screen, continue, stage completed, credits, game
 * over and back to the title. Each test puts the game into a state with go_to() or a key, writes
 * run, ship or stage values that differ from a fresh start, sends the key that causes the change,
 * and then checks which values were kept and which were renewed. The order matters, because the
 * later checks read the same long-lived game parts that the earlier steps changed. Printed text is
 * collected by take_output(), which is also called beforehand to drop lines that don't belong to
 * the step under test.
 */
#include "platform/clock.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

using LifecycleTest = GameTest;

// Leaving the shop between stages shows the next stage's screen, whose two seconds start then.
TEST_F(LifecycleTest, LeavingTheShopBetweenStagesStartsTheStageScreensTwoSeconds) {
    for (const Key key : {Key::Return, Key::Space}) {
        game().go_to(ScreenState::UpgradeShop);
        game().parts().run_state.current_stage = 2;
        // Entry 8 is the last one in the shop; from it both Return and Space must leave.
        point_at(game().parts().screens.shop, 8);
        game().handle_event(key_down(key));
        ASSERT_EQ(game().state(), ScreenState::StageScreen);
        EXPECT_DOUBLE_EQ(*game().parts().screens.stages.stage_screen_shown_since(), now_seconds());
        // Moves the clock between the two passes, so a shown-since time left over from the first
        // key would no longer equal now_seconds() in the second.
        advance(1);
    }
}

TEST_F(LifecycleTest, ContinueKeepsTheStageClockRunningAndClearsOnlyEnemies) {
    game().handle_event(key_down(Key::Space));  // play starts
    // Read before the continue, so that the checks after the thirty-second wait and after the shop
    // can prove that the same start time is still in force.
    const double stage_start = game().parts().stage.clock().game_start_time;
    game().parts().stage.field().enemies.emplace_back(1, 0, 0, game().parts().sound_manager);
    game().parts().stage.field().powerups.emplace_back(0, 0, PowerUpKind::Health);
    game().parts().stage.battle().boss = std::make_unique<Boss>(0, 0, game().parts().sound_manager, 2);
    game().parts().context.ship().health = 0;
    game().parts().stage.clock().timer_paused = true;
    game().go_to(ScreenState::ContinueScreen);
    // No frame runs during these thirty seconds, so the offer's own ten-second limit has no chance
    // to end it before the key below accepts it.
    advance(30);
    take_output();

    game().handle_event(key_down(Key::Space));

    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_DOUBLE_EQ(game().parts().stage.clock().game_start_time, stage_start);
    EXPECT_FALSE(game().parts().stage.clock().timer_paused);
    EXPECT_TRUE(game().parts().run_state.using_continue);
    EXPECT_EQ(game().parts().run_state.continues_remaining, 4);
    EXPECT_TRUE(game().parts().stage.field().enemies.empty());
    EXPECT_EQ(game().parts().stage.field().powerups.size(), 1u);
    EXPECT_NE(game().parts().stage.battle().boss, nullptr);
    const Player& ship = game().parts().context.ship();
    EXPECT_EQ(ship.health, ship.max_health);
    // A continue puts the ship at 487, 688, where it also stands at start-up, and not at 50, 359,
    // where a new stage places it.
    EXPECT_EQ(ship.x, 487);
    EXPECT_EQ(ship.y, 688);
    EXPECT_TRUE(ship.invulnerable);
    EXPECT_EQ(ship.invulnerable_timer, 120);
    EXPECT_EQ(take_output(), "Continue used! Going to shop first. 4 continues remaining.\n");

    // Leaving the shop goes straight back into the same stage.
    game().handle_event(key_down(Key::Escape));
    // With using_continue set, the shop returns directly to play and skips the stage screen.
    // Leaving clears the flag, so the next visit to the shop takes the usual way out.
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_FALSE(game().parts().run_state.using_continue);
    EXPECT_DOUBLE_EQ(game().parts().stage.clock().game_start_time, stage_start);
}

// One way out of the stage-completed screen: the stage just won and whether stage 6 was bought,
// then the stage number, the screen and the printed text expected after the key.
struct StageAdvance {
    int stage;
    bool stage6;
    int next_stage;
    ScreenState next_state;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// row, which would otherwise be shown as raw bytes.
void PrintTo(const StageAdvance& row, std::ostream* out) {
    *out << "stage " << row.stage << (row.stage6 ? ", stage 6 unlocked" : "");
}

// Test names must be unique and hold only letters, digits and underscores. Stage 5 appears twice
// in the table, so the suffix is what tells from_stage_5_locked and from_stage_5_unlocked apart.
std::string stage_advance_name(const ::testing::TestParamInfo<StageAdvance>& info) {
    return "from_stage_" + std::to_string(info.param.stage) + (info.param.stage6 ? "_unlocked" : "_locked");
}

class StageAdvanceTest : public GameTest, public ::testing::WithParamInterface<StageAdvance> {};

TEST_P(StageAdvanceTest, KeyAdvanceFollowsTheStageRules) {
    const StageAdvance& row = GetParam();
    game().go_to(ScreenState::StageCompleted);
    game().parts().run_state.current_stage = row.stage;
    game().parts().run_state.bought.stage6 = row.stage6;
    // Starting the music comes before take_output(), so its lines are dropped and the searches
    // below see only what the key press prints.
    game().parts().screens.stages.start_stage_completed_music();
    take_output();
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().parts().run_state.current_stage, row.next_stage);
    EXPECT_EQ(game().state(), row.next_state);
    const std::string out = take_output();
    EXPECT_NE(out.find(row.message), std::string::npos) << out;
    EXPECT_NE(out.find("Successfully advanced to stage " + std::to_string(row.next_stage)),
              std::string::npos);
}

// Stage 5 is where the path splits: with stage 6 locked the run goes to the credits and the number
// stays 5, with it unlocked the run goes on to the shop as stage 6. Rows that end in the credits
// keep their stage number, and the success line must name that same number.
INSTANTIATE_TEST_SUITE_P(
    Table, StageAdvanceTest,
    ::testing::Values(
        StageAdvance{4, false, 5, ScreenState::UpgradeShop, "Advancing from stage 4 to 5"},
        StageAdvance{5, false, 5, ScreenState::Credits, "🚫 STAGE 6 NOT UNLOCKED - ENDING GAME! 🚫"},
        StageAdvance{5, true, 6, ScreenState::UpgradeShop, "Advancing from stage 5 to Stage 6 (unlocked)"},
        StageAdvance{6, true, 6, ScreenState::Credits, "Stage 6 completed! Going directly to CREDITS"}),
    stage_advance_name);

TEST_F(LifecycleTest, EnteringTheCreditsSetsUpTheRoll) {
    game().go_to(ScreenState::StageCompleted);
    game().parts().run_state.current_stage = 5;
    // Lets three seconds pass on the completed screen, so the roll's start time can match only if
    // it is taken when the credits are entered.
    advance(3);
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().state(), ScreenState::Credits);
    EXPECT_DOUBLE_EQ(game().parts().screens.credits.state().final_start_time, now_seconds());
    EXPECT_EQ(game().parts().screens.credits.state().credits_offset, 0);
    EXPECT_EQ(game().parts().screens.credits.state().credits_ship_x, -300);
    EXPECT_EQ(game().parts().screens.credits.state().credits_ship_y, 384);
}

TEST_F(LifecycleTest, ShopCursorSurvivesVisitsAndIsResetByTheRestart) {
    game().go_to(ScreenState::UpgradeShop);
    game().handle_event(key_down(Key::Up));  // wraps from the first entry to the last
    EXPECT_EQ(game().parts().screens.shop.cursor(), 8);
    game().handle_event(key_down(Key::Down));
    game().handle_event(key_down(Key::Down));
    game().handle_event(key_down(Key::Down));
    // From entry 8 the three presses go 8 to 0, 0 to 1 and 1 to 2, so Down wraps at the end of the
    // list just as Up does at its start.
    EXPECT_EQ(game().parts().screens.shop.cursor(), 2);
    game().handle_event(key_down(Key::Return));
    ASSERT_EQ(game().state(), ScreenState::StageScreen);

    game().handle_event(key_down(Key::Space));
    game().go_to(ScreenState::StageCompleted);
    game().handle_event(key_down(Key::Space));
    ASSERT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(game().parts().screens.shop.cursor(), 2);

    game().go_to(ScreenState::GameOver);
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_EQ(game().parts().screens.shop.cursor(), 0);
}

TEST_F(LifecycleTest, RestartForgetsTheRunButKeepsTheIntroPhase) {
    game().parts().run_state.current_stage = 4;
    game().parts().run_state.bought.stage6 = game().parts().run_state.bought.fire_bullets =
        game().parts().run_state.bought.auto_fire = true;
    game().parts().run_state.bought.health_upgrades = 2;
    game().parts().run_state.continues_remaining = 1;
    // A value other than the starting 0, so the check after the restart can tell a kept phase from
    // a reset one.
    game().parts().screens.intro.state().intro_phase = 2;
    game().parts().run_state.score = 777;
    game().go_to(ScreenState::GameOver);
    // Moves the clock away from start-up; the intro's start time can then equal now_seconds() only
    // if the restart sets it again.
    advance(1);
    game().handle_event(key_down(Key::A));
    EXPECT_EQ(game().parts().run_state.current_stage, 1);
    EXPECT_FALSE(game().parts().run_state.bought.stage6 || game().parts().run_state.bought.fire_bullets ||
                 game().parts().run_state.bought.auto_fire);
    EXPECT_EQ(game().parts().run_state.bought.health_upgrades, 0);
    EXPECT_EQ(game().parts().run_state.continues_remaining, 5);
    EXPECT_EQ(game().parts().run_state.score, 0);
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 2);
    EXPECT_DOUBLE_EQ(game().parts().screens.intro.state().intro_start_time, now_seconds());
    const std::string out = take_output();
    EXPECT_NE(out.find("GAME OVER: Restarting complete game..."), std::string::npos);
    EXPECT_NE(out.find("GAME OVER: Complete restart finished, back to intro"), std::string::npos);
}

TEST_F(LifecycleTest, NewStageRefreshesTheShipAndKeepsTheRun) {
    game().handle_event(key_down(Key::Space));
    // The same reference is read after the reset, so the test relies on the ship being renewed in
    // place and not replaced by another object.
    Player& ship = game().parts().context.ship();
    game().parts().run_state.score = 1234;
    // With a raised maximum of 150 and health at 10, the check shows that the new stage fills
    // health to the ship's own maximum and does not put the maximum back to a default.
    ship.max_health = 150;
    ship.health = 10;
    ship.invulnerable = true;
    ship.invulnerable_timer = 40;
    ship.bullets.emplace_back(0, 0, 15, YELLOW);
    // Only the purchase is recorded here, not the ship's own flag. The reset must carry it over to
    // the ship, where the timer of 999999 keeps the effect on.
    game().parts().run_state.bought.spread_shot = true;
    game().parts().context.beat.beat_effects.emplace_back();
    game().parts().run_state.continues_remaining = 3;
    game().parts().run_state.current_stage = 3;

    game().parts().stage.reset_game_for_new_stage();

    EXPECT_EQ(ship.x, 50);
    EXPECT_EQ(ship.y, 359);
    EXPECT_EQ(ship.health, 150);
    EXPECT_EQ(game().parts().run_state.score, 1234);
    EXPECT_FALSE(ship.invulnerable);
    EXPECT_TRUE(ship.bullets.empty());
    EXPECT_TRUE(ship.spread_shot);
    EXPECT_EQ(ship.spread_shot_timer, 999999);
    EXPECT_TRUE(game().parts().context.beat.beat_effects.empty());
    EXPECT_EQ(game().parts().run_state.continues_remaining, 3);
    EXPECT_EQ(game().parts().run_state.current_stage, 3);
}

// A new game from the title keeps the stage reached, the purchases, the enemies' numbering
// and the timer cheat's next step; the rest of the run starts anew.
TEST_F(LifecycleTest, EscapeThenAKeyRestartsTheStageWithAFreshShip) {
    game().handle_event(key_down(Key::Space));
    // Held across the return to the title and the new game, so the run state has to be reset field
    // by field or assigned in place for the checks below to read live data.
    RunState& run = game().parts().run_state;
    run.current_stage = 4;
    run.bought.missiles = run.bought.stage6 = true;
    run.bought.health_upgrades = 2;
    run.score = 5000;
    run.continues_remaining = 2;
    run.using_continue = true;
    run.total_invincible_kills = 6;
    run.last_enemy_id = 40;
    switch_cheats_on(game().parts().run);
    game().handle_event(key_down(Key::Num0));  // the timer cheat's next press sets 30 seconds
    // The first key leaves play for the title, the second starts play again. It is this second
    // start that resets score, continues and cheat mode, while the stage and the purchases stay.
    game().handle_event(key_down(Key::Escape));
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_EQ(run.current_stage, 4);
    EXPECT_TRUE(run.bought.missiles && run.bought.stage6);
    EXPECT_EQ(run.bought.health_upgrades, 2);
    EXPECT_EQ(run.last_enemy_id, 40);
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.continues_remaining, 5);
    EXPECT_FALSE(run.using_continue);
    EXPECT_EQ(run.total_invincible_kills, 0);
    EXPECT_FALSE(game().parts().run.cheat_mode());
    EXPECT_EQ(game().parts().run.cheats().cheat_0_mode, 1);
}

}  // namespace
}  // namespace astravex::testing
