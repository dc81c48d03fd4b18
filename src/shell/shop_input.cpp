#include "platform/log.hpp"
#include "shell/game.hpp"

namespace astravex {

namespace {
constexpr int LEAVE_ENTRY = 8;
constexpr int LOUD_MUSIC_STAGE = 5;
constexpr double LOUD_STAGE_VOLUME = 0.39;
constexpr double STAGE_VOLUME = 0.3;
}  // namespace

void Game::handle_shop_events(const Event& event) {
    if (event.type == EventType::KeyDown) {
        const Key key = event.key;
        if (key == Key::Up) {
            move_shop_cursor(-1);
        } else if (key == Key::Down) {
            move_shop_cursor(1);
        } else if (key == Key::Space) {
            process_shop_selection(run_state.shop_selected_option);
        } else if (const int index = design_key_index(key); index >= 0) {
            choose_ship_design(index, "PNG");
        } else if (key == Key::Num9 && cheat_mode_active) {
            add_cheat_points();
        } else if (key == Key::Escape || key == Key::Return) {
            leave_shop(true);
        }
    }
    if (!gamepad) return;
    const Navigation nav = handle_gamepad_navigation();
    if (nav.up) move_shop_cursor(-1);
    if (nav.down) move_shop_cursor(1);
    if (check_gamepad_button_pressed()) process_shop_selection(run_state.shop_selected_option);
}

// The cursor wraps around the entries in both directions.
void Game::move_shop_cursor(int step) {
    const int count = run_state.shop_option_count;
    run_state.shop_selected_option = ((run_state.shop_selected_option + step) % count + count) % count;
}

void Game::process_shop_selection(int option) {
    if (option == LEAVE_ENTRY) leave_shop(false);
}

void Game::leave_shop(bool by_key) {
    const bool back_to_play = run_state.using_continue;
    if (back_to_play) {
        state = ScreenState::Playing;
        run_state.using_continue = false;
    } else {
        state = ScreenState::StageScreen;
        run_state.stage_screen_start_time = now_seconds();
    }
    sound_manager.load_background_music(run_state.current_stage);
    sound_manager.start_background_music_file(run_state.current_stage == LOUD_MUSIC_STAGE ? LOUD_STAGE_VOLUME
                                                                                          : STAGE_VOLUME);
    if (back_to_play)
        say(by_key ? "Returning to game after continue and shop visit (ESC/ENTER)"
                   : "Returning to game after continue and shop visit");
}

}  // namespace astravex
