/*
 * Passes the start of a visit on to the object that owns the screen shown, which then resets what
 * it keeps per visit.
 */
#include "screens/screens.hpp"

namespace astravex {

void Screens::enter(ScreenState shown, ScreenState from) {
    switch (shown) {
        case ScreenState::Intro:
            // Back on the title after game over, the game begins anew.
            if (from == ScreenState::GameOver) shop.new_game();
            intro.enter(shown, from);
            break;
        case ScreenState::Bye:
            intro.enter(shown, from);
            break;
        case ScreenState::StageScreen:
        case ScreenState::StageCompleted:
            stages.enter(shown);
            break;
        case ScreenState::ContinueScreen:
        case ScreenState::GameOver:
            continues.enter(shown);
            break;
        case ScreenState::Credits:
            credits.enter();
            break;
        // Neither has chores of entry here; the shop's cursor therefore stays where the last visit
        // left it.
        case ScreenState::Playing:
        case ScreenState::UpgradeShop:
            break;
    }
}

}  // namespace astravex
