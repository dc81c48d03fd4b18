/*
 * Sends one key press and its repeats through the platform's queue, a frame for each, and checks
 * that the game acts on the press alone. The template form of hold runs a callback before each
 * repeat, so a test can reset state that would otherwise hide a repeat being acted on. The tests
 * cover play, the shop and the screen between stages, where acting on repeats would carry the game
 * further than one press should.
 */
#include <SDL.h>

#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

// A key held down: its press, then the repeats the platform sends while it stays down,
// each taken by a frame of its own.
class HeldKeyTest : public GameTest {
protected:
    static constexpr int REPEATS = 6;

    template <class BeforeRepeat>
    void hold(int sdl_keycode, BeforeRepeat before_repeat) {
        push_key(sdl_keycode);
        game().run_frame();
        for (int i = 1; i <= REPEATS; ++i) {
            before_repeat();
            push_key(sdl_keycode, i);
            game().run_frame();
        }
    }
    void hold(int sdl_keycode) {
        hold(sdl_keycode, [] {});
    }
    void start_play() {
        push_key(SDLK_SPACE);
        game().run_frame();
        ASSERT_EQ(game().state(), ScreenState::Playing);
    }
};

TEST_F(HeldKeyTest, EscapeHeldInPlayGoesToTheTitleAndStaysThere) {
    start_play();
    hold(SDLK_ESCAPE);
    EXPECT_EQ(game().state(), ScreenState::Intro);
    EXPECT_FALSE(program_ended);
}

// Three presses switch cheat mode on, so a hold of seven key events would pass that mark if
// repeats counted.
TEST_F(HeldKeyTest, OneHeldIsOnePressOfTheCheatChain) {
    start_play();
    hold(SDLK_1);
    EXPECT_FALSE(game().parts().run.cheats().cheat_mode_active);
    EXPECT_EQ(game().state(), ScreenState::Playing);
}

TEST_F(HeldKeyTest, SpaceHeldWithoutAutoFireFiresOneVolley) {
    start_play();
    game().parts().context.ship().shoot_cooldown = 0;
    game().parts().context.ship().bullets.clear();
    // Zeroing the cooldown before each repeat leaves the ship ready to fire, so the two bullets
    // show that the repeats themselves are ignored.
    hold(SDLK_SPACE, [this] { game().parts().context.ship().shoot_cooldown = 0; });
    EXPECT_EQ(game().parts().context.ship().bullets.size(), 2u);
}

TEST_F(HeldKeyTest, DownHeldInTheShopMovesTheCursorOnce) {
    game().go_to(ScreenState::UpgradeShop);
    point_at(game().parts().screens.shop, 0);
    hold(SDLK_DOWN);
    EXPECT_EQ(game().parts().screens.shop.cursor(), 1);
}

TEST_F(HeldKeyTest, KeyHeldOnTheStageCompletedScreenStopsInTheShop) {
    game().go_to(ScreenState::StageCompleted);
    game().parts().run_state.current_stage = 2;
    hold(SDLK_RETURN);
    EXPECT_EQ(game().state(), ScreenState::UpgradeShop);
    EXPECT_EQ(game().parts().run_state.current_stage, 3);
}

}  // namespace
}  // namespace astravex::testing
