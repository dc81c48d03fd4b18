/*
 * Feeds key presses and gamepad states to a running game and checks what they change: the screen,
 * the ship, the score, the shop cursor and the printed messages. Most tests hand events straight
 * to handle_event, while the one-press pad tests run whole frames so that events come from the
 * platform's queue. Printed text is drained by take_output, so it is called before a step whose
 * message is checked, to drop what came earlier. Tests that expect shots first clear the bullets
 * and zero the cooldown, since either would blur the count.
 */
#include <SDL.h>

#include "platform/clock.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

class InputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game().handle_event(key_down(Key::Space));  // into play
        game().parts().context.ship().shoot_cooldown = 0;
        game().parts().context.ship().bullets.clear();
        take_output();
    }
    void press(Key key) { game().handle_event(key_down(key)); }
    // The stage's length less the time since its start, so it changes when either the clock or one
    // of those two fields does.
    double seconds_left() {
        return game().parts().stage.clock().music_duration -
               (now_seconds() - game().parts().stage.clock().game_start_time);
    }
};

// The gap is measured from the previous press, not from the first: the third press comes 3 seconds
// after the first and still completes the chain.
TEST_F(InputTest, ThreePressesWithinTheChainSwitchCheatModeAndTheFourthSkipsTheStage) {
    press(Key::Num1);
    advance(2.0);  // a gap of exactly two seconds keeps the count
    press(Key::Num1);
    EXPECT_FALSE(game().parts().run.cheats().cheat_mode_active);
    advance(1.0);
    press(Key::Num1);
    EXPECT_TRUE(game().parts().run.cheats().cheat_mode_active);
    EXPECT_EQ(take_output(), "🎮 CHEAT MODE ACTIVATED!\n");

    game().parts().run_state.current_stage = 2;
    press(Key::Num1);
    EXPECT_EQ(game().state(), ScreenState::StageCompleted);
    EXPECT_EQ(take_output(), "Cheat: Skipping from stage 2 to stage completed\n");
    // The press that skips the stage is left counted as the first of a new chain.
    EXPECT_EQ(game().parts().run.cheats().cheat_key_press_count, 1);
}

TEST_F(InputTest, ALongerGapStartsTheChainAgain) {
    press(Key::Num1);
    press(Key::Num1);
    // Just past the two seconds allowed, so the two earlier presses are dropped and the next one
    // counts as 1 rather than 3.
    advance(2.001);
    press(Key::Num1);
    EXPECT_FALSE(game().parts().run.cheats().cheat_mode_active);
    EXPECT_EQ(game().parts().run.cheats().cheat_key_press_count, 1);
}

TEST_F(InputTest, CheatKeysDoNothingWhileCheatModeIsOff) {
    for (Key key : {Key::Num0, Key::Num6, Key::Num7, Key::Num8}) press(key);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(game().parts().run_state.score, 0);
    EXPECT_FALSE(game().parts().run_state.bought.auto_fire);
}

// Repeated presses of 0 step through 60, 30 and 5 seconds and then wrap to 60, which is why the
// table lists 60 twice. The rows depend on each other and must stay in this order.
TEST_F(InputTest, CheatKeysWhileCheatModeIsOn) {
    switch_cheats_on(game().parts().run);
    take_output();
    const std::pair<double, const char*> expected[] = {
        {60, "Cheat: Timer set to 1 minute remaining\n"},
        {30, "Cheat: Timer set to 30 seconds remaining\n"},
        {5, "Cheat: Timer set to 5 seconds remaining\n"},
        {60, "Cheat: Timer set to 1 minute remaining\n"},
    };
    for (const auto& [remaining, message] : expected) {
        press(Key::Num0);
        EXPECT_NEAR(seconds_left(), remaining, 1e-9);
        EXPECT_EQ(take_output(), message);
    }
    press(Key::Num6);
    EXPECT_EQ(take_output(), "Cheat: Added 20000 points! Total: 20000\n");
    press(Key::Num7);
    EXPECT_EQ(game().parts().context.ship().max_health, 125);
    // The upgrade raises current health along with the maximum, so both read 125.
    EXPECT_EQ(game().parts().context.ship().health, 125);
    EXPECT_EQ(take_output(), "Cheat: Health upgrade! Max health: 125\n");
    press(Key::Num8);
    EXPECT_TRUE(game().parts().run_state.bought.auto_fire);
    EXPECT_EQ(take_output(), "Cheat: Auto fire activated!\n");
}

// F1 gives design 0 and F7 design 6, so the number is one below the key's. F8 empties the optional
// instead, and an empty design means the sprite picture.
TEST_F(InputTest, FunctionKeysChooseTheLookAndFloatItsName) {
    struct Row {
        Key key;
        std::optional<int> design;
        const char* message;
    };
    const Row rows[] = {
        {Key::F1, 0, "Ship Design: 0 - HEXAGON FIGHTER\n"},
        {Key::F7, 6, "Ship Design: 6 - NEON VECTOR SHIP\n"},
        {Key::F8, std::nullopt, "Ship Design: PNG Sprite - COSMIC SPRITE\n"},
    };
    for (const Row& row : rows) {
        press(row.key);
        EXPECT_EQ(game().parts().context.ship().ship_design, row.design);
        EXPECT_EQ(take_output(), row.message);
    }
    // One text for each of the three presses; no frame runs in between. The assertion also guards
    // the call to back() below, which needs a list that isn't empty.
    ASSERT_EQ(game().parts().stage.field().celebration_texts.size(), 3u);
    const CelebrationText& last = game().parts().stage.field().celebration_texts.back();
    EXPECT_EQ(last.text, "COSMIC SPRITE");
    // The text is centred on the ship and starts 20 pixels above its top edge.
    EXPECT_EQ(last.x, game().parts().context.ship().x + game().parts().context.ship().width / 2);
    EXPECT_EQ(last.y, game().parts().context.ship().y - 20);
}

TEST_F(InputTest, SpaceFiresOneVolleyAndEscapeReturnsToTheTitle) {
    press(Key::Space);
    EXPECT_EQ(game().parts().context.ship().bullets.size(), 2u);
    press(Key::Space);  // refused by the ship's cooldown
    EXPECT_EQ(game().parts().context.ship().bullets.size(), 2u);
    press(Key::Escape);
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 1);
}

class PadInputTest : public GameFixture {
protected:
    // The pad is attached before the game is built, so the game starts with it present.
    void SetUp() override {
        GameFixture::SetUp();
        with_gamepad();
        start_game();
        take_output();
    }
};

TEST_F(PadInputTest, HeldButtonFiresOnEveryEventOfPlay) {
    game().handle_event(key_down(Key::Space));
    game().parts().context.ship().bullets.clear();
    game().parts().context.ship().shoot_cooldown = 0;
    // An event with no button down fires nothing. The same kind of event fires once the button is
    // held, so the button's state makes the difference, not the event.
    game().handle_event(other_event());
    EXPECT_TRUE(game().parts().context.ship().bullets.empty());
    pad().set_button(0, true);
    EXPECT_TRUE(game().parts().context.controls.check_gamepad_button_pressed());
    game().handle_event(other_event());
    EXPECT_EQ(game().parts().context.ship().bullets.size(), 2u);
}

TEST_F(PadInputTest, NavigationTakesOneDirectionByPriorityThenCoolsDown) {
    pad().set_axis(0, -1.0);  // stick up and left: up wins
    // On the stick a negative vertical value is up, while on the hat below a negative one is down.
    pad().set_axis(1, -1.0);
    Controls::Navigation nav = game().parts().context.controls.handle_gamepad_navigation();
    EXPECT_TRUE(nav.up);
    EXPECT_FALSE(nav.left || nav.down || nav.right);
    // Taking a direction starts the cooldown at 15. The next call reports nothing and lowers it to
    // 14, though the stick is still held.
    EXPECT_EQ(game().parts().context.controls.gamepad_nav_cooldown, 15);
    nav = game().parts().context.controls.handle_gamepad_navigation();
    EXPECT_FALSE(nav.up);
    EXPECT_EQ(game().parts().context.controls.gamepad_nav_cooldown, 14);

    // The cooldown is cleared and the stick centred so that the hat alone decides the next answer.
    game().parts().context.controls.gamepad_nav_cooldown = 0;
    pad().set_axis(0, 0.0);
    pad().set_axis(1, 0.0);
    pad().set_hat(-1, -1);  // D-pad down and left: down wins over left
    nav = game().parts().context.controls.handle_gamepad_navigation();
    EXPECT_TRUE(nav.down);
    EXPECT_FALSE(nav.left);
    // Priority belongs to navigation; the raw hat reading still reports both directions.
    EXPECT_EQ(game().parts().context.controls.check_gamepad_hat(), std::make_pair(-1, -1));
}

TEST_F(PadInputTest, AStickReadingAtTheDeadZoneCountsAsCentred) {
    pad().set_axis(0, 0.5);
    // The reading is taken back from the controls because the platform may not keep exactly 0.5.
    // Using it as the dead zone puts the test right on the boundary, where the reading must count
    // as centred.
    const double reading = game().parts().context.controls.check_gamepad_axis(0);
    ASSERT_GT(reading, 0.49);
    game().parts().context.controls.gamepad_axis_deadzone = reading;
    EXPECT_EQ(game().parts().context.controls.check_gamepad_axis(0), 0.0);
    // With no cooldown running, a false answer can come only from the dead zone.
    game().parts().context.controls.gamepad_nav_cooldown = 0;
    EXPECT_FALSE(game().parts().context.controls.handle_gamepad_navigation().right);
    // A dead zone a hair below the reading lets it through, unscaled.
    game().parts().context.controls.gamepad_axis_deadzone = reading - 1e-6;
    EXPECT_EQ(game().parts().context.controls.check_gamepad_axis(0), reading);
}

TEST_F(PadInputTest, ShopCursorFollowsThePadAndAButtonLeavesFromContinue) {
    game().go_to(ScreenState::UpgradeShop);
    point_at(game().parts().screens.shop, 0);
    pad().set_hat(0, 1);
    game().handle_event(other_event());
    // Up from entry 0 wraps round to entry 8, the last one, which leaves the shop.
    EXPECT_EQ(game().parts().screens.shop.cursor(), 8);
    game().handle_event(other_event());  // the cooldown holds the cursor
    EXPECT_EQ(game().parts().screens.shop.cursor(), 8);
    pad().set_hat(0, 0);
    pad().set_button(2, true);
    game().handle_event(other_event());
    EXPECT_EQ(game().state(), ScreenState::StageScreen);
}

// A key event arriving while a button is held could be answered twice, once for the key and once
// for the button. A second action would take the stage from 2 to 4 instead of 3.
TEST_F(PadInputTest, AKeyWithAButtonHeldActsOnceOnTheScreensBetweenStages) {
    pad().set_button(1, true);
    game().go_to(ScreenState::ContinueScreen);
    game().parts().screens.continues.enter(ScreenState::ContinueScreen);
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(game().parts().run_state.continues_remaining, 4);

    game().go_to(ScreenState::StageCompleted);
    game().parts().run_state.current_stage = 2;
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().parts().run_state.current_stage, 3);

    // Without a key the held button alone acts, in its gamepad form.
    game().go_to(ScreenState::StageCompleted);
    take_output();
    game().handle_event(other_event());
    EXPECT_EQ(game().parts().run_state.current_stage, 4);
    // The message names the stage just finished, 3, although the counter already stands at 4.
    EXPECT_NE(take_output().find("Stage 3 completed! Advancing to next stage..."), std::string::npos);
}

// One press of a pad's button as a player makes it: down in one frame, up in the next, the
// events taken from the platform's queue. Both forms of pad: a plain one with a hat, and one
// of the controller family whose D-pad is read through its mapping.
class PadPressTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The parameter is the number of hats: 1 for the plain pad, 0 for the controller whose
        // D-pad arrives as buttons.
        with_gamepad(GetParam());
        start_game();
        take_output();
    }
    // The release gets a frame of its own, so a test also sees whether letting go triggers
    // anything on the screen the press opened.
    void press_button() {
        pad().set_button(0, true);
        game().run_frame();
        pad().set_button(0, false);
        game().run_frame();
    }
};

TEST_P(PadPressTest, OnePressActsOnceInTheShopAndOnTheScreensThatOpenIt) {
    RunState& run = game().parts().run_state;
    run.score = 10000;
    game().go_to(ScreenState::UpgradeShop);
    point_at(game().parts().screens.shop, 0);  // the health upgrade, 500 points
    press_button();
    EXPECT_EQ(run.bought.health_upgrades, 1);
    // One purchase takes 10000 down to 9500.
    EXPECT_EQ(run.score, 9500);

    game().go_to(ScreenState::StageCompleted);
    run.current_stage = 2;
    press_button();
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(run.current_stage, 3);
    EXPECT_EQ(run.bought.health_upgrades, 1) << "the press also bought in the shop it opened";

    game().go_to(ScreenState::ContinueScreen);
    game().parts().screens.continues.enter(ScreenState::ContinueScreen);
    // Read before the press so the check covers the single continue spent, whatever the count was.
    const int continues = run.continues_remaining;
    press_button();
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(run.continues_remaining, continues - 1);
    EXPECT_EQ(run.bought.health_upgrades, 1) << "the press also bought in the shop it opened";
}

// The generated names replace the bare parameter in test reports; they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(PadForms, PadPressTest, ::testing::Values(1, 0), [](const auto& form) {
    return std::string(form.param == 1 ? "WithAHat" : "ControllerWithoutAHat");
});

class HatlessPadTest : public GameFixture {};

// D-pad buttons are turned into the same pair a hat gives: up is (0, 1) and left is (-1, 0).
// Navigation then works from that pair without knowing the kind of pad.
TEST_F(HatlessPadTest, DPadReportedAsButtonsStillReadsAsAHat) {
    with_gamepad(0);
    start_game();
    EXPECT_EQ(game().parts().context.controls.check_gamepad_hat(), std::make_pair(0, 0));
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(game().parts().context.controls.check_gamepad_hat(), std::make_pair(0, 1));
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(game().parts().context.controls.check_gamepad_hat(), std::make_pair(-1, 0));
    EXPECT_TRUE(game().parts().context.controls.handle_gamepad_navigation().left);
}

// A controller reports its D-pad as buttons, so the check for a pressed button has to leave those
// out. Otherwise steering would also fire.
TEST_F(HatlessPadTest, DPadButtonsSteerButNeverFireOrBuy) {
    with_gamepad(0);
    start_game();
    game().handle_event(key_down(Key::Space));  // into play
    game().parts().context.ship().shoot_cooldown = 0;
    game().parts().context.ship().bullets.clear();
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    game().handle_event(other_event());
    EXPECT_TRUE(game().parts().context.ship().bullets.empty());
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);

    game().go_to(ScreenState::UpgradeShop);
    point_at(game().parts().screens.shop, 0);
    pad().set_button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);  // onto the entry that leaves
    game().handle_event(other_event());
    EXPECT_EQ(game().parts().screens.shop.cursor(), 8);
    // The cursor has reached the entry that leaves, so counting the D-pad as a button press would
    // have closed the shop here.
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);

    // D-pad up is still held at this point, and it does not mask the face button.
    pad().set_button(SDL_CONTROLLER_BUTTON_A, true);  // a face button still counts
    EXPECT_TRUE(game().parts().context.controls.check_gamepad_button_pressed());
}

}  // namespace
}  // namespace astravex::testing
