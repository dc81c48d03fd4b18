/*
 * Plays the opening screen through the whole game object: the timed phases that run into play, the
 * farewell, the return from play to the title, and the start by gamepad button. Key events are
 * handed straight to the game, while a timed change shows once advance() has moved the clock and
 * run_frame() has let the game notice it. The tests also write the intro's own state, which brings
 * them to a phase without waiting for it.
 */
#include <algorithm>

#include "platform/clock.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

using IntroTest = GameTest;

TEST_F(IntroTest, PhasesAdvanceOnAFrameOfTheirOwnAndPlayStartsAfterThirteenSeconds) {
    game().run_frame();
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 0);
    advance(5.6);
    game().run_frame();
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 1);
    advance(4.5);
    game().run_frame();
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 2);
    EXPECT_EQ(game().state(), ScreenState::Intro);
    // This frame comes at 5.6 + 4.5 + 2.99 = 13.09 seconds, past thirteen, yet the intro must
    // still be up. The last phase counts its three seconds from the frame at 10.1 that opened it,
    // so play starts at 13.1.
    advance(2.99);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Intro);
    advance(0.01);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_EQ(game().parts().context.ship().x, 50);
    EXPECT_EQ(game().parts().context.ship().y, 359);
}

TEST_F(IntroTest, EscapeOnTheTitleSaysFarewellAndEndsThreeSecondsLater) {
    // Phase 1 is the title. In phase 0 the same Escape would start play instead of the farewell.
    game().parts().screens.intro.state().intro_phase = 1;
    game().handle_event(key_down(Key::Escape));
    ASSERT_EQ(game().state(), ScreenState::Bye);
    const auto& messages = game().parts().screens.intro.state().bye_messages;
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        game().parts().screens.intro.state().selected_bye_message),
              messages.end());

    game().run_frame();
    EXPECT_FALSE(game().parts().screens.intro.state().fade_started);
    advance(0.6);
    game().run_frame();
    EXPECT_TRUE(game().parts().screens.intro.state().fade_started);
    // The clock now stands 0.6 + 2.4 = 3.0 seconds after the farewell opened, which must not end
    // the program yet; the frame at 3.1 does.
    advance(2.4);
    game().run_frame();
    EXPECT_FALSE(program_ended);
    advance(0.1);
    game().run_frame();
    EXPECT_TRUE(program_ended);
}

TEST_F(IntroTest, EscapeFromPlayShowsTheTitleThenStageOneWithoutTimeLimit) {
    game().handle_event(key_down(Key::Space));
    ASSERT_EQ(game().state(), ScreenState::Playing);
    game().handle_event(key_down(Key::Escape));
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 1);
    EXPECT_DOUBLE_EQ(game().parts().screens.intro.state().intro_phase_start_time, now_seconds());

    advance(10.1);
    game().run_frame();
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 2);
    // On a fresh start phase 2 runs into play after three seconds; after Escape from play it waits
    // for input, however long that takes.
    advance(60);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Intro);
}

TEST_F(IntroTest, WithoutAGamepadOnlyAKeyStartsPlay) {
    game().handle_event(other_event());
    EXPECT_EQ(game().state(), ScreenState::Intro);
}

class IntroPadTest : public GameFixture {};

// A held button starts play whatever the event did, Escape on the title included.
TEST_F(IntroPadTest, HeldGamepadButtonStartsPlayOnAnyEvent) {
    with_gamepad();
    start_game();
    EXPECT_NE(take_output().find("Gamepad detected: "), std::string::npos);
    game().handle_event(other_event());
    EXPECT_EQ(game().state(), ScreenState::Intro);
    pad().set_button(3, true);
    for (const bool escape_on_title : {false, true}) {
        SCOPED_TRACE(escape_on_title);
        go_to(ScreenState::Intro);
        game().parts().screens.intro.state().intro_phase = escape_on_title ? 1 : 0;
        game().handle_event(escape_on_title ? key_down(Key::Escape) : other_event());
        EXPECT_EQ(game().state(), ScreenState::Playing);
    }
}

}  // namespace
}  // namespace astravex::testing
