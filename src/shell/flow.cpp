// The screen flow of the whole game in one table: what the stage, the run's play keys or a
// screen reports (an outcome), from which screen, leads to which screen, and the run's step
// taken on the way. Nothing else changes the screen; the screen entered does its own chores.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "shell/game.hpp"

namespace astravex {

void Game::apply_outcomes() {
    using S = ScreenState;
    using O = Outcome;
    // Each step answers the screen to show; the few where the run's rules choose between
    // two or three say which in their comment.
    struct Transition {
        S from;
        O outcome;
        S (*step)(Game& game);
    };
    static constexpr std::array<Transition, 19> FLOW{{
        {S::Intro, O::PlayChosen, [](Game& g) { return g.parts_.run.start_new_run(), S::Playing; }},
        {S::Intro, O::FarewellChosen, [](Game&) { return S::Bye; }},
        {S::Bye, O::FarewellOver, [](Game& g) { return g.end_program(), S::Bye; }},

        {S::Playing, O::BackToTitle, [](Game& g) { return g.parts_.run.leave_play(), S::Intro; }},
        {S::Playing, O::StageSkipped, [](Game& g) { return g.parts_.run.leave_play(), S::StageCompleted; }},
        // Won in play, or by the boss's timer during the continue offer.
        {S::Playing, O::StageCleared, [](Game&) { return S::StageCompleted; }},
        {S::ContinueScreen, O::StageCleared, [](Game&) { return S::StageCompleted; }},
        // The continue offer while continues remain, else game over.
        {S::Playing, O::ShipLost, [](Game& g) { return g.parts_.run.offer_continue(); }},

        {S::ContinueScreen, O::ContinueTaken,
         [](Game& g) { return g.parts_.run.use_continue(false), S::UpgradeShop; }},
        {S::ContinueScreen, O::ContinueTakenByPad,
         [](Game& g) { return g.parts_.run.use_continue(true), S::UpgradeShop; }},
        {S::ContinueScreen, O::ContinueDeclined, [](Game&) { return S::GameOver; }},
        {S::ContinueScreen, O::ContinueExpired, [](Game&) { return S::GameOver; }},
        {S::GameOver, O::RestartChosen,
         [](Game& g) { return g.parts_.run.restart_complete_game(), S::Intro; }},

        // The shop, or the credits after the last stage and after stage 5 when 6 was not bought.
        {S::StageCompleted, O::AdvanceChosen, [](Game& g) { return g.parts_.run.advance_stage(false); }},
        {S::StageCompleted, O::AdvanceChosenByPad, [](Game& g) { return g.parts_.run.advance_stage(true); }},
        // Back to play after a continue (or to the stage's win when it came due in the shop),
        // else the next stage's screen.
        {S::UpgradeShop, O::ShopLeftByKey, [](Game& g) { return g.parts_.run.leave_shop(true); }},
        {S::UpgradeShop, O::ShopLeft, [](Game& g) { return g.parts_.run.leave_shop(false); }},
        {S::StageScreen, O::StageScreenOver,
         [](Game& g) { return g.parts_.run.start_next_stage(), S::Playing; }},
        {S::Credits, O::CreditsQuit, [](Game& g) { return g.end_program(), S::Credits; }},
    }};

    // Each outcome from the screen the one before it led to; one the table does not list
    // for the screen shown changes nothing. The program's end keeps its screen.
    const std::vector<Outcome> outcomes = std::exchange(reported_, {});
    for (const Outcome outcome : outcomes) {
        const auto row = std::find_if(FLOW.begin(), FLOW.end(), [&](const Transition& t) {
            return t.outcome == outcome && t.from == state_;
        });
        if (row == FLOW.end()) continue;
        const S next = row->step(*this);
        if (next != state_) parts_.screens.enter(next, std::exchange(state_, next));
    }
}

}  // namespace astravex
