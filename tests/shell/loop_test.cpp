/*
 * Checks the frame loop as a whole: which screen a key leads to, how queued SDL events and timer
 * events are taken within a frame, and what time alone brings about. Events arrive in two ways,
 * either given directly to handle_event() or pushed onto SDL's queue for run_frame() to drain, and
 * the second way is used where order within a frame matters. Timers are started with a code and a
 * delay in milliseconds, and post_due() turns those that have run out into SDL user events. The
 * clock moves by advance(), so limits can be tested just before and at their end.
 */
#include <SDL.h>

#include <functional>

#include "platform/clock.hpp"
#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

using LoopTest = GameTest;

TEST_F(LoopTest, StartsOnTheIntroWithItsStartUpLines) {
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_EQ(game().parts().screens.intro.state().intro_phase, 0);
    const std::string out = take_output();
    EXPECT_NE(out.find("No gamepad detected. Using keyboard controls."), std::string::npos);
    EXPECT_NE(out.find("🐛 DEBUG: stage6_unlocked initialized as: False"), std::string::npos);
    // No frame has run and no play has begun, so this is the ship's start-up place; starting play
    // from the intro moves it to 50, 359.
    EXPECT_EQ(game().parts().context.ship().x, 487);
    EXPECT_EQ(game().parts().context.ship().y, 688);
}

// Each row: the state the game is in, the key pressed, and the state it must be in after.
struct KeyTransition {
    ScreenState from;
    Key key;
    ScreenState to;
};

void PrintTo(const KeyTransition& row, std::ostream* out) {
    *out << state_name(row.from) << " -> " << state_name(row.to);
}

// The row index is appended because state pairs repeat, for example three rows go from Intro to
// Playing, and GoogleTest refuses duplicate test names.
std::string transition_name(const ::testing::TestParamInfo<KeyTransition>& info) {
    return std::string(state_name(info.param.from)) + "_to_" + std::string(state_name(info.param.to)) + "_" +
           std::to_string(info.index);
}

class KeyTransitionTest : public GameTest, public ::testing::WithParamInterface<KeyTransition> {};

TEST_P(KeyTransitionTest, KeyPressLeadsToTheNextState) {
    const KeyTransition& row = GetParam();
    game().go_to(row.from);
    // Stage 2 keeps the StageCompleted row on the ordinary way to the shop; at stage 5 with stage
    // 6 locked the same key would lead to the credits.
    game().parts().run_state.current_stage = 2;
    game().handle_event(key_down(row.key));
    EXPECT_EQ(game().state(), row.to);
}

// Rows whose two states are equal check that the key does not leave the screen: Return in the
// credits and Space during the farewell.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTransitionTest,
    ::testing::Values(KeyTransition{ScreenState::Intro, Key::A, ScreenState::Playing},
                      KeyTransition{ScreenState::Intro, Key::F11, ScreenState::Playing},
                      KeyTransition{ScreenState::Intro, Key::Escape,
                                    ScreenState::Playing},  // phase 0 is not the title
                      KeyTransition{ScreenState::Playing, Key::Escape, ScreenState::Intro},
                      KeyTransition{ScreenState::ContinueScreen, Key::Space, ScreenState::UpgradeShop},
                      KeyTransition{ScreenState::ContinueScreen, Key::Return, ScreenState::GameOver},
                      KeyTransition{ScreenState::GameOver, Key::Space, ScreenState::Intro},
                      KeyTransition{ScreenState::StageCompleted, Key::Return, ScreenState::UpgradeShop},
                      KeyTransition{ScreenState::StageScreen, Key::S, ScreenState::Playing},
                      KeyTransition{ScreenState::UpgradeShop, Key::Escape, ScreenState::StageScreen},
                      KeyTransition{ScreenState::UpgradeShop, Key::Return, ScreenState::StageScreen},
                      KeyTransition{ScreenState::Credits, Key::Return, ScreenState::Credits},
                      KeyTransition{ScreenState::Bye, Key::Space, ScreenState::Bye}),
    transition_name);

TEST_F(LoopTest, SecondEventOfAFrameIsHandledByTheStateTheFirstSet) {
    game().go_to(ScreenState::ContinueScreen);
    point_at(game().parts().screens.shop, 0);
    // Both keys are queued before the one frame. Space accepts the continue and opens the shop, so
    // Down must reach the shop and move its cursor from 0 to 1; handled by the continue screen, it
    // would have left the cursor alone.
    push_key(SDLK_SPACE);
    push_key(SDLK_DOWN);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(game().parts().run_state.continues_remaining, 4);
    EXPECT_EQ(game().parts().screens.shop.cursor(), 1);
}

TEST_F(LoopTest, F11OnTheContinueScreenTogglesTheDisplayAndDeclines) {
    game().go_to(ScreenState::ContinueScreen);
    game().parts().screens.continues.enter(ScreenState::ContinueScreen);
    // The key does two things in one frame: it toggles the display, which starts out full screen,
    // and as a key other than Space it also declines the offer. Declining costs nothing, so all
    // five continues remain.
    push_key(SDLK_F11);
    game().run_frame();
    EXPECT_FALSE(game().display_mode().fullscreen);
    EXPECT_EQ(game().state(), ScreenState::GameOver);
    EXPECT_EQ(game().parts().run_state.continues_remaining, 5);
}

TEST_F(LoopTest, StageCompletedTimerWinsTheStageEvenOnTheContinueScreen) {
    game().go_to(ScreenState::ContinueScreen);
    game().parts().screens.continues.enter(ScreenState::ContinueScreen);
    game().parts().run_state.current_stage = 3;
    game().parts().context.timers.start(STAGE_COMPLETED_EVENT, 2000);
    // A frame before any time has passed shows that a started timer waits out its 2000
    // milliseconds; it fires only once the clock has moved by 2.0 seconds.
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::ContinueScreen);
    advance(2.0);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::StageCompleted);
    EXPECT_FALSE(game().parts().stage.battle().boss_battle_active);
    EXPECT_NE(take_output().find("Successfully transitioned to STAGE_COMPLETED for stage 3"),
              std::string::npos);
    // It fires once.
    game().go_to(ScreenState::Playing);
    // Five seconds are more than twice the timer's delay, so a timer that repeated would be due by
    // now and would pull the game out of play again.
    advance(5.0);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Playing);
}

TEST_F(LoopTest, StageScreenEndsAfterTwoSecondsWithoutInput) {
    game().go_to(ScreenState::UpgradeShop);
    game().handle_event(key_down(Key::Escape));
    ASSERT_EQ(game().state(), ScreenState::StageScreen);
    advance(1.99);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::StageScreen);
    advance(0.01);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::Playing);
    // The stage clock starts when the screen gives way to play, so the two seconds of the stage
    // screen are not taken from the stage's time.
    EXPECT_DOUBLE_EQ(game().parts().stage.clock().game_start_time, now_seconds());
}

TEST_F(LoopTest, ContinueOfferRunsOutAfterTenSeconds) {
    game().go_to(ScreenState::ContinueScreen);
    // The ten seconds are counted from this entry, so the frame at 9.9 still shows the offer and
    // the one at 10.0 ends it as a game over.
    game().parts().screens.continues.enter(ScreenState::ContinueScreen);
    advance(9.9);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::ContinueScreen);
    advance(0.1);
    game().run_frame();
    EXPECT_EQ(game().state(), ScreenState::GameOver);
}

// The page draws only the last of a browser frame's steps. A step without its picture must
// leave the canvas as it was and the game going on as a drawn one would: each screen's time
// runs out, its clock ends the stage, its music starts, its roll moves.
struct UndrawnCase {
    const char* name;
    ScreenState screen;
    double seconds;
    std::function<void(GameParts&)> set_up;
    std::function<bool(Game&, bool program_ended)> went_on;
};

TEST_F(LoopTest, StepsWithoutTheirPictureLeaveTheCanvasAndKeepTheGameGoing) {
    const UndrawnCase cases[] = {
        {"the intro's phases run out into play", ScreenState::Intro, 13.2, [](GameParts&) {},
         [](Game& g, bool) { return g.state() == ScreenState::Playing; }},
        {"the continue offer runs out", ScreenState::ContinueScreen, 10.1,
         [](GameParts& parts) { parts.screens.continues.enter(ScreenState::ContinueScreen); },
         [](Game& g, bool) { return g.state() == ScreenState::GameOver; }},
        {"the clock's end calls the boss", ScreenState::Playing, 0.1,
         [](GameParts& parts) {
             parts.run_state.current_stage = 3;
             // Places the stage's start 121 seconds in the past, so its time has already run out
             // when the first step looks and 0.1 seconds of steps are enough to call the boss.
             parts.stage.clock().game_start_time = now_seconds() - 121.0;
         },
         [](Game& g, bool) { return g.parts().stage.battle().boss_battle_active; }},
        {"the won stage starts its track", ScreenState::StageCompleted, 0.1, [](GameParts&) {},
         [](Game& g, bool) { return g.parts().screens.stages.completed_music_started(); }},
        {"the credits roll", ScreenState::Credits, 1.0, [](GameParts&) {},
         [](Game& g, bool) { return g.parts().screens.credits.state().credits_offset > 40; }},
        {"the farewell ends the program", ScreenState::Bye, 3.1,
         [](GameParts& parts) { parts.screens.intro.state().bye_start_time = now_seconds(); },
         [](Game&, bool ended) { return ended; }},
    };
    for (const UndrawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        go_to(c.screen);
        c.set_up(parts());
        // The copy is taken after set_up and before the first step, so a difference found later
        // can come only from the steps. It has to be a clone, since the screen itself is what an
        // unwanted drawing would change.
        const Surface before = parts().context.screen.clone();
        // The product is cut down to a whole number, and the added 1 makes up for the lost
        // fraction. The loop also stops as soon as went_on holds, so the game is not carried past
        // the moment being checked.
        for (int step = 0; step < static_cast<int>(c.seconds * FPS) + 1 && !c.went_on(game(), program_ended);
             ++step) {
            advance(1.0 / FPS);
            game().run_step(false);
        }
        EXPECT_TRUE(c.went_on(game(), program_ended));
        EXPECT_TRUE(same_pixels(parts().context.screen, before));
    }
}

TEST_F(LoopTest, DeathEchoTimersEachFireOnce) {
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code)
        game().parts().context.timers.start(code, 150);
    advance(0.15);
    game().parts().context.timers.post_due();
    int echoes = 0;
    SDL_Event raw;
    // Drains the whole queue but counts only user events, since SDL may have queued events of
    // other types in the meantime.
    while (SDL_PollEvent(&raw))
        if (raw.type == SDL_USEREVENT) ++echoes;
    EXPECT_EQ(echoes, 5);
    for (int code = DEATH_ECHO_FIRST_EVENT; code <= DEATH_ECHO_LAST_EVENT; ++code)
        EXPECT_FALSE(game().parts().context.timers.pending(code));
}

TEST_F(LoopTest, ATimerEventTheQueueRefusesIsSaidAndOfferedAgain) {
    game().parts().context.timers.start(STAGE_COMPLETED_EVENT, 0);
    // The filter returns 0 for user events, which makes SDL drop them as they are pushed, and lets
    // other types through. With a delay of 0 the timer is already due, so the first post_due()
    // runs straight into the refusal.
    SDL_SetEventFilter([](void*, SDL_Event* event) { return event->type == SDL_USEREVENT ? 0 : 1; }, nullptr);
    game().parts().context.timers.post_due();
    // The filter is global to SDL. It has to go before the second attempt can succeed, and it
    // would otherwise go on swallowing timer events in later tests.
    SDL_SetEventFilter(nullptr, nullptr);
    EXPECT_TRUE(game().parts().context.timers.pending(STAGE_COMPLETED_EVENT));
    EXPECT_NE(take_output().find("was refused by the event queue"), std::string::npos);
    game().parts().context.timers.post_due();
    EXPECT_FALSE(game().parts().context.timers.pending(STAGE_COMPLETED_EVENT));
    SDL_Event raw;
    ASSERT_EQ(SDL_PollEvent(&raw), 1);
    EXPECT_EQ(raw.user.code, STAGE_COMPLETED_EVENT);
}

TEST_F(LoopTest, ClosingTheWindowFinishesTheFrameFirst) {
    game().go_to(ScreenState::StageScreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    push_key(SDLK_x);  // the rest of the frame still runs: this key starts the stage
    game().run_frame();
    // Closing the window only clears running(). The end-of-program flag stays false, unlike after
    // Escape in the credits, which sets it at once.
    EXPECT_FALSE(game().running());
    EXPECT_EQ(game().state(), ScreenState::Playing);
    EXPECT_FALSE(program_ended);
}

TEST_F(LoopTest, CreditsEscapeEndsTheProgramAndSpaceJumpsTheRoll) {
    game().go_to(ScreenState::Credits);
    game().parts().screens.credits.enter();
    game().handle_event(key_down(Key::Space));
    EXPECT_EQ(game().parts().screens.credits.state().credits_offset, 500);
    EXPECT_FALSE(program_ended);
    game().handle_event(key_down(Key::Escape));
    EXPECT_TRUE(program_ended);
}

TEST_F(LoopTest, ResizeCountsOnlyWhileWindowed) {
    // Read from the game instead of written as a number, because the check is only that a resize
    // in full screen leaves this width as it was.
    const int full_width = game().display_mode().WIDTH;
    game().handle_window_resize(800, 600);
    EXPECT_EQ(game().display_mode().WIDTH, full_width);
    EXPECT_EQ(game().display_mode().window_width, 1280);

    game().toggle_fullscreen();
    EXPECT_FALSE(game().display_mode().fullscreen);
    EXPECT_EQ(game().display_mode().WIDTH, 1280);
    EXPECT_EQ(game().display_mode().HEIGHT, 720);
    game().handle_window_resize(800, 600);
    EXPECT_EQ(game().display_mode().WIDTH, 800);
    EXPECT_EQ(game().display_mode().HEIGHT, 600);

    // Going to full screen and back must not lose the 800 by 600 set while windowed, nor fall back
    // to the first window size of 1280 by 720.
    game().toggle_fullscreen();
    EXPECT_TRUE(game().display_mode().fullscreen);
    game().toggle_fullscreen();
    EXPECT_EQ(game().display_mode().WIDTH, 800);  // the last size the user gave the window
    EXPECT_EQ(game().display_mode().HEIGHT, 600);
}

}  // namespace
}  // namespace astravex::testing
