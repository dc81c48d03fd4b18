#pragma once

namespace astravex {

// What the stage, the run's play keys or a screen reports that the player did or that
// happened; the shell's flow table turns it into the next screen and the run's step.
enum class Outcome {
    PlayChosen,          // the title: a key, a button, or the announcement timed out
    FarewellChosen,      // the title: Escape
    FarewellOver,        // the farewell has been shown
    BackToTitle,         // play: Escape
    StageSkipped,        // play: the cheat's skip to the end of the stage
    StageCleared,        // the boss fell, the clock ran out, or the stage was won after a fault
    ShipLost,            // the death explosion is over
    ContinueTaken,       // the continue offer: Space
    ContinueTakenByPad,  // the continue offer: a button
    ContinueDeclined,    // the continue offer: any other key
    ContinueExpired,     // the continue offer ran out
    RestartChosen,       // game over: a key or a button
    AdvanceChosen,       // stage completed: a key
    AdvanceChosenByPad,  // stage completed: a button
    ShopLeftByKey,       // the shop: Escape or Return
    ShopLeft,            // the shop: its leave entry
    StageScreenOver,     // the stage screen: a key, or its two seconds
    CreditsQuit,         // the credits: Escape
};

}  // namespace astravex
