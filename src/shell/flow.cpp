// The screen flow of the whole game in one table: what the stage, the run's play keys or a
// screen reports (an outcome), from which screen, leads to which screen, and the run's or
// the screen's step taken on the way. Nothing else changes the screen.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "shell/game.hpp"

namespace astravex {

void Game::apply_outcomes() {
    using S = ScreenState;
    using O = Outcome;
    // Each step answers the screen to show; the few where the run's rules choose between
    // two say which in their comment.
    static constexpr auto advance = [](Game& g, bool by_gamepad) {
        const S next = g.run_.advance_stage(by_gamepad);
        g.screens_.stages.leave_stage_completed();
        if (next == S::Credits) g.screens_.credits.restart_roll();
        return next;
    };
    static constexpr auto leave_shop = [](Game& g, bool by_key) {
        const S next = g.run_.leave_shop(by_key);
        if (next == S::StageScreen) g.screens_.stages.open_stage_screen();
        return next;
    };
    struct Transition {
        std::optional<S> from;  // none: from whatever screen is shown
        O outcome;
        S (*step)(Game& game);
    };
    static constexpr std::array<Transition, 19> FLOW{{
        {S::Intro, O::PlayChosen, [](Game& g) { return g.run_.start_new_run(), S::Playing; }},
        {S::Intro, O::FarewellChosen, [](Game&) { return S::Bye; }},
        {S::Bye, O::FarewellOver, [](Game& g) { return g.end_program(), S::Bye; }},

        {S::Playing, O::BackToTitle,
         [](Game& g) { return g.run_.leave_play(), g.screens_.intro.return_from_play(), S::Intro; }},
        {S::Playing, O::StageSkipped, [](Game& g) { return g.run_.leave_play(), S::StageCompleted; }},
        // Won in play, or by the boss's timer during the continue offer.
        {S::Playing, O::StageCleared, [](Game&) { return S::StageCompleted; }},
        {S::ContinueScreen, O::StageCleared, [](Game&) { return S::StageCompleted; }},
        // The continue offer while continues remain, else game over.
        {S::Playing, O::ShipLost, [](Game& g) { return g.run_.offer_continue(); }},

        {S::ContinueScreen, O::ContinueTaken,
         [](Game& g) { return g.run_.use_continue(false), S::UpgradeShop; }},
        {S::ContinueScreen, O::ContinueTakenByPad,
         [](Game& g) { return g.run_.use_continue(true), S::UpgradeShop; }},
        {S::ContinueScreen, O::ContinueDeclined, [](Game&) { return S::GameOver; }},
        {S::ContinueScreen, O::ContinueExpired, [](Game&) { return S::GameOver; }},
        {S::GameOver, O::RestartChosen,
         [](Game& g) {
             g.run_.restart_complete_game();
             g.screens_.stages.forget_run();
             g.screens_.continues.forget_run();
             g.screens_.intro.restart();
             return S::Intro;
         }},

        // The shop, or the credits after the last stage and after stage 5 when 6 was not bought.
        {S::StageCompleted, O::AdvanceChosen, [](Game& g) { return advance(g, false); }},
        {S::StageCompleted, O::AdvanceChosenByPad, [](Game& g) { return advance(g, true); }},
        // Back to play after a continue, else the next stage's screen.
        {S::UpgradeShop, O::ShopLeftByKey, [](Game& g) { return leave_shop(g, true); }},
        {S::UpgradeShop, O::ShopLeft, [](Game& g) { return leave_shop(g, false); }},
        {S::StageScreen, O::StageScreenOver, [](Game& g) { return g.run_.start_next_stage(), S::Playing; }},
        {S::Credits, O::CreditsQuit, [](Game& g) { return g.end_program(), S::Credits; }},
    }};

    // Each outcome from the screen the one before it led to; one the table does not list
    // for the screen shown changes nothing.
    const std::vector<Outcome> outcomes = std::exchange(reported_, {});
    for (const Outcome outcome : outcomes) {
        const auto row = std::find_if(FLOW.begin(), FLOW.end(), [&](const Transition& t) {
            return t.outcome == outcome && (!t.from || *t.from == state_);
        });
        if (row != FLOW.end()) go_to(row->step(*this));
    }
}

}  // namespace astravex
