#include "core/constants.hpp"
#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/shade.hpp"
#include "platform/system.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

constexpr double CAMERA_STEP = 1.0 / FPS;

}  // namespace

#ifndef __EMSCRIPTEN__
// The browser build has its own loop (shell/web_loop.cpp).
void Game::run() {
    if (display_ && display_->presents_wait_for_display())
        clock_.follow_display([this] { display_->show_at_display_frame(); });
    while (!program_ended_) {
        for (int steps = clock_.steps_due(FPS); steps > 0 && !program_ended_; --steps) {
            run_frame();
            if (!running_) end_program();
        }
        clock_.wait();
    }
}
#endif

void Game::run_frame() { run_step(true); }

// The frame's one moment: its events, its update and its draw all read this time. Every
// change of the game's state is a step of its own, so a step run without its picture
// (`drawn` false) leaves the game as the drawn one would.
void Game::run_step(bool drawn) {
    parts_.time.set_ms(ticks_ms());
    Controls& controls = parts_.context.controls;
    if (controls.gamepad_nav_cooldown > 0) controls.gamepad_nav_cooldown -= 1;

    parts_.context.timers.post_due();
    Event event;
    while (poll_event(event)) handle_event(event);

    // After each step the flow applies what the step reported, so the next step, and the
    // next event, already see the screen it led to.
    if (state_ == ScreenState::StageScreen) parts_.screens.stages.update_stage_screen();
    apply_outcomes();

    parts_.stage.update_rhythm_effects();

    if (state_ == ScreenState::Playing) {
        if (parts_.stage.field().player_death_explosion)
            parts_.stage.update_death_explosion();
        else
            parts_.stage.update_game();
    }
    apply_outcomes();

    const int screen_passes = show_current_state(drawn);
    apply_outcomes();
    const auto [dx, dy] = parts_.context.camera_fx.advance(CAMERA_STEP);
    if (!drawn) return;
    present_frame(1 + screen_passes, dx, dy);
}

void Game::handle_event(const Event& event) {
    handle_global_event(event);
    apply_outcomes();
    // The global handling may have changed the state; the state now current decides.
    handle_state_event(event);
    apply_outcomes();
}

void Game::handle_global_event(const Event& event) {
    switch (event.type) {
        case EventType::Quit:
            running_ = false;
            break;
        case EventType::WindowResized:
            handle_window_resize(event.width, event.height);
            break;
        case EventType::KeyDown:
            if (event.key == Key::F11) toggle_fullscreen();
            break;
        case EventType::User:
            handle_timer_event(event.user_code);
            break;
        default:
            break;
    }
}

void Game::handle_timer_event(int code) {
    if (code >= DEATH_ECHO_FIRST_EVENT && code <= DEATH_ECHO_LAST_EVENT) {
        parts_.stage.echo_death_explosion(code);
    } else if (code == STAGE_COMPLETED_EVENT) {
        parts_.stage.handle_stage_completed_event();
    }
}

void Game::handle_state_event(const Event& event) {
    switch (state_) {
        case ScreenState::Intro:
            parts_.screens.intro.handle_intro_events(event);
            break;
        case ScreenState::Playing:
            parts_.run.handle_play_event(event);
            break;
        case ScreenState::ContinueScreen:
            parts_.screens.continues.handle_continue_events(event);
            break;
        case ScreenState::GameOver:
            parts_.screens.continues.handle_game_over_events(event);
            break;
        case ScreenState::StageCompleted:
            parts_.screens.stages.handle_stage_completed_events(event);
            break;
        case ScreenState::UpgradeShop:
            parts_.screens.shop.handle_shop_events(event);
            break;
        case ScreenState::StageScreen:
            parts_.screens.stages.handle_stage_screen_events(event);
            break;
        case ScreenState::Credits:
            parts_.screens.credits.handle_credits_events(event);
            break;
        case ScreenState::Bye:
            break;
    }
}

// The frame of the screen shown: its steps, and its picture when `drawn`. Answers the
// passes of the camera's overlays the screen laid under the loop's own.
int Game::show_current_state(bool drawn) {
    switch (state_) {
        case ScreenState::Intro:
            return parts_.screens.intro.intro_frame(drawn);
        case ScreenState::Playing:
            parts_.stage.game_frame(drawn);
            return 0;
        case ScreenState::ContinueScreen:
            parts_.screens.continues.continue_frame(drawn);
            return 0;
        case ScreenState::GameOver:
            return parts_.screens.continues.game_over_frame(drawn);
        case ScreenState::StageCompleted:
            return parts_.screens.stages.stage_completed_frame(drawn);
        case ScreenState::UpgradeShop:
            parts_.screens.shop.shop_frame(drawn);
            return 0;
        case ScreenState::StageScreen:
            parts_.screens.stages.stage_screen_frame(drawn);
            return 0;
        case ScreenState::Bye:
            return parts_.screens.intro.bye_frame(drawn);
        case ScreenState::Credits:
            parts_.screens.credits.credits_frame(drawn);
            return 0;
    }
    return 0;
}

// The camera's overlays, `passes` times over, are the frame's last pass: the display lays them as
// it shows the frame, and without one they are laid on the canvas all the same.
void Game::present_frame(int passes, int dx, int dy) {
    const Shade shade = parts_.context.camera_fx.shade(passes);
    if (display_)
        display_->present(parts_.context.screen, shade, display_mode_.WIDTH, display_mode_.HEIGHT, dx, dy);
    else
        lay_shade(parts_.context.screen, shade);
}

void Game::end_program() {
    program_ended_ = true;
    if (options_.on_program_end)
        options_.on_program_end();
    else
        shutdown_and_exit(0);
}

}  // namespace astravex
