#include <array>

#include "platform/log.hpp"
#include "platform/system.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {

constexpr double CAMERA_STEP = 1.0 / FPS;
constexpr double STAGE_SCREEN_SECONDS = 2.0;
constexpr int CREDITS_JUMP = 500;

// The delayed echoes of the player's death explosion, by timer number.
constexpr std::array<double, 5> DEATH_ECHO_VOLUMES{0.8, 0.6, 0.5, 0.4, 0.3};

struct StateScreen {
    ScreenState state;
    void (Game::*draw)();
};

constexpr std::array<StateScreen, 9> STATE_SCREENS{{
    {ScreenState::Intro, &Game::draw_intro},
    {ScreenState::Playing, &Game::draw_game},
    {ScreenState::ContinueScreen, &Game::draw_continue_screen},
    {ScreenState::GameOver, &Game::draw_game_over},
    {ScreenState::StageCompleted, &Game::draw_stage_completed},
    {ScreenState::UpgradeShop, &Game::draw_upgrade_shop},
    {ScreenState::StageScreen, &Game::draw_stage_screen},
    {ScreenState::Bye, &Game::draw_bye},
    {ScreenState::Credits, &Game::draw_credits},
}};

bool is_key_down(const Event& event) { return event.type == EventType::KeyDown; }

}  // namespace

#ifndef __EMSCRIPTEN__
// The browser build has its own loop (shell/web_loop.cpp).
void Game::run() {
    while (!program_ended) {
        run_frame();
        if (!running) end_program();
        clock.tick(FPS);
    }
}
#endif

void Game::run_frame() {
    if (gamepad_nav_cooldown > 0) gamepad_nav_cooldown -= 1;

    timers.post_due();
    Event event;
    while (poll_event(event)) handle_event(event);

    if (state == ScreenState::StageScreen && run_state.stage_screen_start_time &&
        now_seconds() - *run_state.stage_screen_start_time >= STAGE_SCREEN_SECONDS) {
        state = ScreenState::Playing;
        reset_game_for_new_stage();
    }

    update_rhythm_effects();

    if (state == ScreenState::Playing) {
        if (field.player_death_explosion)
            update_death_explosion();
        else
            update_game();
    }

    draw_current_state();
    const auto [dx, dy] = camera_fx.apply(main_surface, CAMERA_STEP);
    present_frame(dx, dy);
}

void Game::handle_event(const Event& event) {
    handle_global_event(event);
    // The global handling may have changed the state; the state now current decides.
    handle_state_event(event);
}

void Game::handle_global_event(const Event& event) {
    switch (event.type) {
        case EventType::Quit:
            running = false;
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
        sound_manager.play_sound("explosion", DEATH_ECHO_VOLUMES[code - DEATH_ECHO_FIRST_EVENT]);
        timers.stop(code);
    } else if (code == STAGE_COMPLETED_EVENT) {
        handle_stage_completed_event();
    }
}

void Game::handle_state_event(const Event& event) {
    if (state == ScreenState::Intro) {
        handle_intro_events(event);
    } else if (state == ScreenState::Playing) {
        handle_game_events(event);
    } else if (state == ScreenState::ContinueScreen) {
        if (is_key_down(event)) {
            if (event.key == Key::Space)
                use_continue(false);
            else
                state = ScreenState::GameOver;
        }
        // A held button acts only while the key rule left the screen as it was, so one
        // event never spends two continues.
        if (state == ScreenState::ContinueScreen && check_gamepad_button_pressed()) use_continue(true);
    } else if (state == ScreenState::GameOver) {
        if (is_key_down(event))
            restart_complete_game();
        else if (check_gamepad_button_pressed())
            restart_complete_game();
    } else if (state == ScreenState::StageCompleted) {
        // Likewise one event advances at most one stage.
        if (is_key_down(event))
            advance_stage(false);
        else if (check_gamepad_button_pressed())
            advance_stage(true);
    } else if (state == ScreenState::UpgradeShop) {
        handle_shop_events(event);
    } else if (state == ScreenState::StageScreen) {
        if (is_key_down(event)) {
            state = ScreenState::Playing;
            reset_game_for_new_stage();
        }
    } else if (state == ScreenState::Credits) {
        if (is_key_down(event) && event.key == Key::Escape)
            end_program();
        else if (is_key_down(event) && event.key == Key::Space)
            credits.credits_offset += CREDITS_JUMP;
    }
}

void Game::draw_current_state() {
    for (const auto& screen_entry : STATE_SCREENS) {
        if (screen_entry.state == state) {
            (this->*screen_entry.draw)();
            return;
        }
    }
}

void Game::present_frame(int dx, int dy) {
    if (display) display->present(main_surface, WIDTH, HEIGHT, dx, dy);
}

void Game::end_program() {
    program_ended = true;
    if (options.on_program_end)
        options.on_program_end();
    else
        shutdown_and_exit(0);
}

}  // namespace astravex
