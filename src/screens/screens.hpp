#pragma once
#include "play/context.hpp"
#include "screens/continue_game_over.hpp"
#include "screens/credits.hpp"
#include "screens/intro.hpp"
#include "screens/shop.hpp"
#include "screens/stage_screens.hpp"

namespace astravex {

// Every screen outside play, one object per family, each keeping its own state.
struct Screens {
    Screens(Context& context, Run& run)
        : intro(context), stages(context), shop(context, run), continues(context), credits(context) {}

    // A visit of `shown` begins, coming from `from`: its screen's chores of entry and the
    // state it keeps once per visit.
    void enter(ScreenState shown, ScreenState from);

    IntroScreen intro;
    StageScreens stages;
    ShopScreen shop;
    ContinueScreens continues;
    CreditsScreen credits;
};

}  // namespace astravex
