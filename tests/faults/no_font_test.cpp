// Run with a font configuration that lists no font at all: every text is reported once
// and left undrawn, and the game plays through its screens.
#include <SDL.h>

#include "support/shell/game_fixture.hpp"

namespace astravex::testing {
namespace {

TEST_F(GameFixture, NoFontAtAllLeavesTextUndrawnAndThePlayGoesOn) {
    start_game();
    const std::string out = take_output();
    EXPECT_NE(out.find("Font not available: Verdana 120"), std::string::npos) << out;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 60) push_key(SDLK_SPACE);
        if (frame % 10 == 0) push_key(SDLK_SPACE);
        advance(1.0 / 60);
        game().run_frame();
    }
    EXPECT_EQ(game().state(), ScreenState::Playing);
    game().go_to(ScreenState::UpgradeShop);
    game().run_frame();
    game().go_to(ScreenState::Credits);
    game().parts().screens.credits.enter();
    game().run_frame();
}

}  // namespace
}  // namespace astravex::testing
